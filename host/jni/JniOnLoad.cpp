// The hooks the JVM calls when it loads the game library: they record the VM that the JNI
// transport uses.
//
// JNI_OnLoad serves the usual case, the game built as a shared library that the activity loads.
// JNI_OnLoad_glintwork serves a game linked into the program itself: System.loadLibrary("glintwork")
// then finds this function in the process image, treats the library as built in and looks the
// native methods up in the program (such a library must answer at least JNI 1.8).

#include "jni/JniHostActivity.hpp"

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    JniHostActivity::setJavaVM(vm);
    return JNI_VERSION_1_6;
}

JNIEXPORT jint JNICALL JNI_OnLoad_glintwork(JavaVM* vm, void*)
{
    JniHostActivity::setJavaVM(vm);
    return JNI_VERSION_1_8;
}

} // extern "C"
