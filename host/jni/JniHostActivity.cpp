#include "jni/JniHostActivity.hpp"

#include "engine/base/Log.hpp"

#include <atomic>
#include <utility>

namespace {

std::atomic<JavaVM*> g_javaVM{nullptr};

// The calling thread's JNIEnv for the length of one host call. A thread that the VM does not know
// yet is attached here and detached when the call is over, so that a native thread that later
// exits never leaves the VM holding a dead attached thread.
class ScopedJniEnv {
public:
    explicit ScopedJniEnv(JavaVM* vm) : m_vm(vm)
    {
        if (!m_vm) return;
        void* env = nullptr;
        jint status = m_vm->GetEnv(&env, JNI_VERSION_1_6);
        if (status == JNI_OK) {
            m_env = static_cast<JNIEnv*>(env);
        } else if (status == JNI_EDETACHED) {
            JNIEnv* attachedEnv = nullptr;
            if (m_vm->AttachCurrentThread(reinterpret_cast<void**>(&attachedEnv), nullptr) == JNI_OK) {
                m_env = attachedEnv;
                m_attached = true;
            }
        }
    }

    ~ScopedJniEnv()
    {
        if (m_attached) m_vm->DetachCurrentThread();
    }

    ScopedJniEnv(const ScopedJniEnv&) = delete;
    ScopedJniEnv& operator=(const ScopedJniEnv&) = delete;

    JNIEnv* get() const { return m_env; }

private:
    JavaVM* m_vm;
    JNIEnv* m_env = nullptr;
    bool m_attached = false;
};

// Clears a pending Java exception; true when there was one.
bool clearException(JNIEnv* env)
{
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

} // namespace

JniHostActivity::JniHostActivity(std::string className) : m_className(std::move(className))
{
}

void JniHostActivity::setJavaVM(JavaVM* vm)
{
    g_javaVM.store(vm);
}

JavaVM* JniHostActivity::getJavaVM()
{
    return g_javaVM.load();
}

const std::string& JniHostActivity::getClassName() const
{
    return m_className;
}

template <class Invoke>
bool JniHostActivity::callStatic(const char* name, const char* signature, Invoke invoke)
{
    ScopedJniEnv scoped(getJavaVM());
    JNIEnv* env = scoped.get();
    if (!env) return false;

    // FindClass and GetStaticMethodID report a miss with a pending NoClassDefFoundError or
    // NoSuchMethodError; left pending it would make the next JNI call of the game undefined.
    jclass clazz = env->FindClass(m_className.c_str());
    if (!clazz) {
        clearException(env);
        eng::Log::write("host class not found: %s", m_className.c_str());
        return false;
    }
    bool called = false;
    jmethodID method = env->GetStaticMethodID(clazz, name, signature);
    if (!method) {
        clearException(env);
        eng::Log::write("host method not found: %s %s", name, signature);
    } else {
        invoke(env, clazz, method);
        if (clearException(env)) {
            eng::Log::write("host method threw: %s", name);
        } else {
            called = true;
        }
    }
    env->DeleteLocalRef(clazz);
    return called;
}

void JniHostActivity::showBanner(bool flag)
{
    callStatic("showBanner", "(Z)V", [flag](JNIEnv* env, jclass clazz, jmethodID method) {
        env->CallStaticVoidMethod(clazz, method, static_cast<jboolean>(flag ? JNI_TRUE : JNI_FALSE));
    });
}

void JniHostActivity::hideBanner()
{
    callStatic("hideBanner", "()V", [](JNIEnv* env, jclass clazz, jmethodID method) {
        env->CallStaticVoidMethod(clazz, method);
    });
}

void JniHostActivity::showInterstitial()
{
    callStatic("showInterstitial", "()V", [](JNIEnv* env, jclass clazz, jmethodID method) {
        env->CallStaticVoidMethod(clazz, method);
    });
}

bool JniHostActivity::isReadyVideo()
{
    jboolean ready = JNI_FALSE;
    bool called = callStatic("isReadyVideo", "()Z", [&ready](JNIEnv* env, jclass clazz, jmethodID method) {
        ready = env->CallStaticBooleanMethod(clazz, method);
    });
    // A method that threw returned no answer.
    return called && ready == JNI_TRUE;
}

void JniHostActivity::showVideo()
{
    callStatic("showVideo", "()V", [](JNIEnv* env, jclass clazz, jmethodID method) {
        env->CallStaticVoidMethod(clazz, method);
    });
}
