// The JNI transport against a real JVM: a Java double of the activity records what the game
// calls and answers as each test says.

#include "dialogs/GameReliveDialog.hpp"
#include "jni/JniHostActivity.hpp"
#include "services/PlatformHelper.hpp"

#include "engine/base/Log.hpp"

#include "support/BoardFixture.hpp"

#include <gtest/gtest.h>
#include <jni.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* kMismatchedClass = "com/torvo/glintwork/MismatchedActivity";
constexpr const char* kMissingClass = "com/torvo/glintwork/NoSuchActivity";

// A process can create one JVM only, so every test shares this one. It lives until the process
// ends: destroying it would wait for all attached threads and gains nothing in a test.
struct SharedJvm {
    JavaVM* vm = nullptr;
    // Whether loading the activity double ran JNI_OnLoad_glintwork, which records the VM.
    bool onLoadRecordedVm = false;
};

const SharedJvm& sharedJvm()
{
    static const SharedJvm jvm = [] {
        SharedJvm created;
        std::string classPath = std::string("-Djava.class.path=") + GLINTWORK_HOST_DOUBLE_JAR;
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            // Leave SIGINT, SIGTERM and friends to the test runner.
            {const_cast<char*>("-Xrs"), nullptr},
            {const_cast<char*>("-Xmx64m"), nullptr},
            {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = sizeof options / sizeof options[0];
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&created.vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
            created.vm = nullptr;
            return created;
        }
        // The double's static initialiser loads the game "library"; that must hand the VM over.
        JniHostActivity::setJavaVM(nullptr);
        jclass activity = env->FindClass(JniHostActivity::kActivityClass);
        if (activity) {
            jmethodID reset = env->GetStaticMethodID(activity, "reset", "()V");
            if (reset) env->CallStaticVoidMethod(activity, reset);
            env->DeleteLocalRef(activity);
        }
        if (env->ExceptionCheck()) env->ExceptionDescribe();
        created.onLoadRecordedVm = JniHostActivity::getJavaVM() == created.vm;
        return created;
    }();
    return jvm;
}

JNIEnv* currentEnv()
{
    void* env = nullptr;
    if (sharedJvm().vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(env);
}

class JniHostActivityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(sharedJvm().vm, nullptr) << "the JVM did not start";
        env = currentEnv();
        ASSERT_NE(env, nullptr);
        JniHostActivity::setJavaVM(sharedJvm().vm);
        callStatic(JniHostActivity::kActivityClass, "reset", "()V");
        ASSERT_FALSE(env->ExceptionCheck());
        PlatformHelper::getInstance()->setHost(&transport);
        PlatformHelper::getInstance()->clearHostCalls();
    }

    void TearDown() override
    {
        PlatformHelper::getInstance()->setHost(nullptr);
        PlatformHelper::getInstance()->clearHostCalls();
    }

    // Runs a static void method of the double, from the test's side.
    void callStatic(const char* className, const char* name, const char* signature, jboolean arg = JNI_FALSE)
    {
        jclass clazz = env->FindClass(className);
        ASSERT_NE(clazz, nullptr) << className;
        jmethodID method = env->GetStaticMethodID(clazz, name, signature);
        ASSERT_NE(method, nullptr) << name << signature;
        env->CallStaticVoidMethod(clazz, method, arg);
        env->DeleteLocalRef(clazz);
    }

    void setDoubleField(const char* name, const char* signature, const std::function<void(jclass, jfieldID)>& set)
    {
        jclass clazz = env->FindClass(JniHostActivity::kActivityClass);
        ASSERT_NE(clazz, nullptr);
        jfieldID field = env->GetStaticFieldID(clazz, name, signature);
        ASSERT_NE(field, nullptr) << name;
        set(clazz, field);
        env->DeleteLocalRef(clazz);
    }

    void setVideoReady(bool ready)
    {
        setDoubleField("videoReady", "Z", [&](jclass clazz, jfieldID field) {
            env->SetStaticBooleanField(clazz, field, ready ? JNI_TRUE : JNI_FALSE);
        });
    }

    void setThrowFrom(const char* method)
    {
        setDoubleField("throwFrom", "Ljava/lang/String;", [&](jclass clazz, jfieldID field) {
            jstring name = env->NewStringUTF(method);
            env->SetStaticObjectField(clazz, field, name);
            env->DeleteLocalRef(name);
        });
    }

    // The calls a double recorded since the last take, read back from Java.
    std::vector<std::string> takeCalls(const char* className = JniHostActivity::kActivityClass)
    {
        std::vector<std::string> calls;
        jclass clazz = env->FindClass(className);
        if (!clazz) return {"<no class>"};
        jmethodID take = env->GetStaticMethodID(clazz, "takeCalls", "()[Ljava/lang/String;");
        auto array = static_cast<jobjectArray>(env->CallStaticObjectMethod(clazz, take));
        for (jsize i = 0; array && i < env->GetArrayLength(array); ++i) {
            auto text = static_cast<jstring>(env->GetObjectArrayElement(array, i));
            const char* chars = env->GetStringUTFChars(text, nullptr);
            calls.emplace_back(chars);
            env->ReleaseStringUTFChars(text, chars);
            env->DeleteLocalRef(text);
        }
        if (array) env->DeleteLocalRef(array);
        env->DeleteLocalRef(clazz);
        return calls;
    }

    JNIEnv* env = nullptr;
    JniHostActivity transport;
};

using Call = std::function<void(HostActivity&)>;

// Each host call, and what it leaves in the double's record when it reaches it.
struct HostCall {
    const char* name;
    Call call;
    const char* recorded;
};

const std::vector<HostCall>& everyHostCall()
{
    static const std::vector<HostCall> calls = {
        {"showBanner(false)", [](HostActivity& h) { h.showBanner(false); }, "showBanner(false)"},
        {"showBanner(true)", [](HostActivity& h) { h.showBanner(true); }, "showBanner(true)"},
        {"hideBanner", [](HostActivity& h) { h.hideBanner(); }, "hideBanner"},
        {"showInterstitial", [](HostActivity& h) { h.showInterstitial(); }, "showInterstitial"},
        {"isReadyVideo", [](HostActivity& h) { h.isReadyVideo(); }, "isReadyVideo"},
        {"showVideo", [](HostActivity& h) { h.showVideo(); }, "showVideo"},
    };
    return calls;
}

TEST_F(JniHostActivityTest, LoadingTheActivityHandsTheVmToTheTransport)
{
    EXPECT_TRUE(sharedJvm().onLoadRecordedVm);
}

TEST_F(JniHostActivityTest, EachCallReachesTheStaticMethodOfItsNameAndSignature)
{
    for (const HostCall& c : everyHostCall()) {
        SCOPED_TRACE(c.name);
        c.call(transport);
        EXPECT_FALSE(env->ExceptionCheck());
        EXPECT_EQ(takeCalls(), std::vector<std::string>{c.recorded});
    }
}

TEST_F(JniHostActivityTest, TheGameReachesTheActivityThroughPlatformHelper)
{
    setVideoReady(true);
    PlatformHelper* helper = PlatformHelper::getInstance();
    helper->showBanner(false);
    EXPECT_TRUE(helper->isVideoReady());
    helper->showVideo();
    helper->showInterstitial();
    helper->hideBanner();

    const std::vector<std::string> expected = {"showBanner(false)", "isReadyVideo", "showVideo",
                                               "showInterstitial", "hideBanner"};
    EXPECT_EQ(takeCalls(), expected);
    EXPECT_EQ(helper->getHostCalls(), expected);
}

TEST_F(JniHostActivityTest, IsReadyVideoGivesTheActivitysAnswer)
{
    for (bool ready : {true, false, true}) {
        SCOPED_TRACE(ready);
        setVideoReady(ready);
        EXPECT_EQ(transport.isReadyVideo(), ready);
    }
}

TEST_F(JniHostActivityTest, AFailedLookupCallsNothingAndLeavesNoException)
{
    setVideoReady(true);
    std::vector<std::string> log;
    int listener = eng::Log::addListener([&log](const std::string& line) { log.push_back(line); });

    // A class that is not there, and one whose methods have the right names but other
    // signatures (its isReadyVideo answers 1, which a lookup by name alone would take as true).
    for (const char* className : {kMissingClass, kMismatchedClass}) {
        SCOPED_TRACE(className);
        JniHostActivity wrong(className);
        for (const HostCall& c : everyHostCall()) {
            SCOPED_TRACE(c.name);
            c.call(wrong);
            EXPECT_FALSE(env->ExceptionCheck());
        }
        EXPECT_FALSE(wrong.isReadyVideo());
        EXPECT_FALSE(env->ExceptionCheck());
    }
    eng::Log::removeListener(listener);

    EXPECT_TRUE(takeCalls(kMismatchedClass).empty());
    EXPECT_TRUE(takeCalls().empty());
    EXPECT_FALSE(log.empty());
    // The real activity is still reached afterwards.
    EXPECT_TRUE(transport.isReadyVideo());
}

TEST_F(JniHostActivityTest, AJavaExceptionIsClearedAndIsReadyVideoSaysFalse)
{
    setVideoReady(true);
    for (const HostCall& c : everyHostCall()) {
        SCOPED_TRACE(c.name);
        std::string method = std::string(c.recorded).substr(0, std::string(c.recorded).find('('));
        setThrowFrom(method.c_str());
        c.call(transport);
        EXPECT_FALSE(env->ExceptionCheck());
        EXPECT_EQ(takeCalls(), std::vector<std::string>{c.recorded});
    }
    setThrowFrom("isReadyVideo");
    EXPECT_FALSE(transport.isReadyVideo());
    setThrowFrom("");
    EXPECT_TRUE(transport.isReadyVideo());
}

TEST_F(JniHostActivityTest, WithNoVmNothingIsCalled)
{
    setVideoReady(true);
    JniHostActivity::setJavaVM(nullptr);
    for (const HostCall& c : everyHostCall()) c.call(transport);
    EXPECT_FALSE(transport.isReadyVideo());
    JniHostActivity::setJavaVM(sharedJvm().vm);
    EXPECT_TRUE(takeCalls().empty());
}

TEST_F(JniHostActivityTest, ANativeThreadIsAttachedForTheCallOnly)
{
    setVideoReady(true);
    bool ready = false;
    jint afterwards = JNI_OK;
    std::thread native([&] {
        ready = transport.isReadyVideo();
        void* threadEnv = nullptr;
        afterwards = sharedJvm().vm->GetEnv(&threadEnv, JNI_VERSION_1_6);
    });
    native.join();
    EXPECT_TRUE(ready);
    EXPECT_EQ(afterwards, JNI_EDETACHED);
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"isReadyVideo"});
    // The thread that was attached already stays attached.
    EXPECT_EQ(currentEnv(), env);
}

// A board on screen with its relive offer open, for the natives to act on. askForVideo() taps
// the offer's video button, whose watched video the completion native then pays.
class BoardOnScreen : public testing_support::BoardFixture {
public:
    void TestBody() override {}
    void start()
    {
        SetUp();
        enterBoard();
        layer->showRelive();
    }
    void stop() { TearDown(); }
    bool reliveOfferOpen() const { return layer->getChildByTag(109) != nullptr; }
    void askForVideo()
    {
        if (auto* offer = dynamic_cast<GameReliveDialog*>(layer->getChildByTag(109))) offer->videoBtnCallBack(nullptr);
    }
};

TEST_F(JniHostActivityTest, AFinishedVideoFromJavaReachesTheBoard)
{
    // With no board there is nothing to revive, and nothing goes wrong.
    callStatic(JniHostActivity::kActivityClass, "finishVideo", "()V");
    EXPECT_FALSE(env->ExceptionCheck()) << "the completion native was not found";

    setVideoReady(true);
    BoardOnScreen board;
    board.start();
    board.askForVideo();
    callStatic(JniHostActivity::kActivityClass, "finishVideo", "()V");
    EXPECT_FALSE(env->ExceptionCheck());
    testing_support::tickFrames(31);  // the relive dialog slides out, then the board revives
    EXPECT_FALSE(board.reliveOfferOpen());
    board.stop();
}

TEST_F(JniHostActivityTest, ThePaymentNativesAreFoundAndReturn)
{
    BoardOnScreen board;
    board.start();
    takeCalls();  // the board's own banner request on entering
    for (jboolean succeeded : {JNI_TRUE, JNI_FALSE}) {
        SCOPED_TRACE(static_cast<int>(succeeded));
        callStatic(JniHostActivity::kActivityClass, "finishPayment", "(Z)V", succeeded);
        // An UnsatisfiedLinkError would be pending if the exported name were wrong.
        EXPECT_FALSE(env->ExceptionCheck());
        if (env->ExceptionCheck()) env->ExceptionClear();
    }
    testing_support::tickFrames(31);
    EXPECT_TRUE(board.reliveOfferOpen());
    // The open offer keeps asking whether a video is ready (for its video button); the payment
    // natives themselves call nothing.
    std::vector<std::string> calls = takeCalls();
    calls.erase(std::remove(calls.begin(), calls.end(), "isReadyVideo"), calls.end());
    EXPECT_TRUE(calls.empty());
    board.stop();
}

} // namespace
