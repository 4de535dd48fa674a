#pragma once

#include "services/HostActivity.hpp"

#include <jni.h>

#include <string>

// The host activity reached over JNI: each call looks up the activity class's static method of
// the same name by name and signature, calls it and deletes the local class reference.
//
// Anything that goes wrong on the Java side stays there: a missing class or method, or a Java
// exception thrown by the method, is cleared and logged, nothing else is called, and
// isReadyVideo() answers false. No Java exception is ever left pending for the game.
//
// The JavaVM is process-wide: JNI_OnLoad records it when the JVM loads the game library, and an
// embedding host that creates its own VM hands it over with setJavaVM(). Calls may come from
// any thread; a thread that is not attached yet is attached for the call and detached again.
class JniHostActivity : public HostActivity {
public:
    // The activity class on the device, in JNI's slash notation.
    static constexpr const char* kActivityClass = "com/torvo/glintwork/AppActivity";

    // A transport to the static methods of className (slash notation). Only tests pass anything
    // but the production default.
    explicit JniHostActivity(std::string className = kActivityClass);

    // Records the VM that every transport uses (not owned; it outlives the game). Set by
    // JNI_OnLoad, or by an embedding host; nullptr makes every call do nothing.
    static void setJavaVM(JavaVM* vm);
    // The recorded VM, or nullptr.
    static JavaVM* getJavaVM();

    // The class whose static methods are called.
    const std::string& getClassName() const;

    // Calls the static "showBanner" "(Z)V".
    void showBanner(bool flag) override;
    // Calls the static "hideBanner" "()V".
    void hideBanner() override;
    // Calls the static "showInterstitial" "()V".
    void showInterstitial() override;
    // Calls the static "isReadyVideo" "()Z"; false when it cannot be called or throws.
    bool isReadyVideo() override;
    // Calls the static "showVideo" "()V".
    void showVideo() override;

private:
    // Looks up name/signature and runs invoke(env, class, method) on it; false when the lookup
    // failed, the method threw or there is no VM (invoke keeps any answer itself).
    template <class Invoke>
    bool callStatic(const char* name, const char* signature, Invoke invoke);

    std::string m_className;
};
