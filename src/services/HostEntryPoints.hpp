#pragma once

// The entry points through which the host activity calls the game. Their names are the JNI
// names of the static native methods of com.torvo.glintwork.AppActivity, so the JVM finds them by
// name in the loaded game library; they are called on the game thread.
//
// Each takes (JNIEnv*, jclass) as a static native does, and reads neither. The parameters are
// declared as plain pointers, which have the same calling convention as the JNI pointer types,
// so that the game library needs no JDK headers; the desktop stand-in host calls them with null
// arguments. A translation unit must not include both this header and <jni.h>-typed
// declarations of the same functions.
//
// A static archive drops an object file that nothing references, and nothing in the game calls
// these: a library or program that the host loads must keep them (-Wl,-u,<name>; the JNI
// transport target in host/ does that for whatever links it).
extern "C" {

// A rewarded video has been watched to the end: hands it to PlatformHelper::videoDidFinished().
[[gnu::visibility("default")]] void
Java_com_torvo_glintwork_AppActivity_videoCompletedCallBackGame(void* env, void* clazz);

// A payment succeeded; the game sells nothing for money, so this returns at once.
[[gnu::visibility("default")]] void
Java_com_torvo_glintwork_AppActivity_paySuccessCallBackGame(void* env, void* clazz);

// A payment failed; returns at once.
[[gnu::visibility("default")]] void
Java_com_torvo_glintwork_AppActivity_payFailCallBackGame(void* env, void* clazz);

} // extern "C"
