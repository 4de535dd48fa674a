// Armature playback, the animation file format, and the animation data store's loading,
// synchronous and in the background.
#include "engine/anim/Armature.hpp"
#include "engine/anim/ArmatureDataManager.hpp"
#include "engine/anim/ArmatureFile.hpp"
#include "engine/base/FileUtils.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/MissingContent.hpp"
#include "engine/render/View.hpp"
#include "engine/scene/Scene.hpp"
#include "support/EngineFixture.hpp"
#include "support/TempDir.hpp"

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

using namespace eng;
using testing_support::tickFrames;

namespace {

// "pop": a one-shot 0.4 s movement of one bone moving from x 0 to x 100; "spin": a looping
// 0.25 s one; "fade": one-shot with a 0.1 s blend. Armature "other" has its own "pop".
const char* const kTestFile = R"({
  "armatures": [
    {
      "name": "tester",
      "bones": [
        {"name": "body", "picture": "anim/fx/dot.png"},
        {"name": "arm", "parent": "body", "picture": "anim/fx/dot.png", "x": 10, "z": -1}
      ],
      "movements": [
        {"name": "pop", "duration": 0.4, "loop": false,
         "tracks": {"body": [{"time": 0, "x": 0, "opacity": 255}, {"time": 0.4, "x": 100, "opacity": 0}]}},
        {"name": "spin", "duration": 0.25, "loop": true,
         "tracks": {"body": [{"time": 0, "rotation": 0}, {"time": 0.25, "rotation": 360}]}},
        {"name": "fade", "duration": 0.2, "blend": 0.1,
         "tracks": {"body": [{"time": 0, "x": 50, "ease": "quadIn"}, {"time": 0.2, "x": 60}]}}
      ]
    },
    {
      "name": "other",
      "bones": [{"name": "only", "picture": "anim/fx/flash.png"}],
      "movements": [
        {"name": "pop", "duration": 0.8, "tracks": {"only": [{"time": 0, "y": 0}, {"time": 0.8, "y": 80}]}}
      ]
    }
  ]
})";

// One reported event, stamped with the director's frame count when it arrived, so a test can check
// the distance in frames between two events as well as their order.
struct Event {
    MovementEventType type;
    std::string movement;
    std::uint64_t frame;
};

// Loads kTestFile into the global data store and runs an empty scene, so each test starts with the
// armatures "tester" and "other" known and the clock ready to tick. Frames are 1/60 s: 24 of them
// make the 0.4 s of "pop".
class ArmatureTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The store is a singleton that outlives a test, so it is emptied before the load as well
        // as in TearDown.
        ArmatureDataManager::getInstance().removeAll();
        ASSERT_TRUE(dir.write("anim/test.ExportJson", kTestFile));
        ASSERT_TRUE(ArmatureDataManager::getInstance().addArmatureFileInfo(dir.file("anim/test.ExportJson")));
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
    }
    void TearDown() override
    {
        // The wait comes before the emptying, so that no background load is still running while
        // the store is cleared.
        ArmatureDataManager::getInstance().waitForAsyncLoads();
        ArmatureDataManager::getInstance().removeAll();
        EngineFixture::TearDown();
    }

    // The listener is attached before the caller can call play, so START is recorded too. The
    // scene holds the armature: the returned pointer is good while it stays a child or is
    // retained.
    Armature* addArmature(const std::string& name)
    {
        Armature* armature = Armature::create(name);
        scene->addChild(armature);
        armature->getAnimation()->setMovementEventCallFunc(
            [this](Armature*, MovementEventType type, const std::string& id) {
                events.push_back({type, id, Director::getInstance().getFrameCount()});
            });
        return armature;
    }

    // Counts over everything recorded since the last events.clear(), whichever armature reported
    // it. Each comparison adds 0 or 1.
    int count(MovementEventType type) const
    {
        int n = 0;
        for (const Event& e : events) n += e.type == type;
        return n;
    }

    test::TempDir dir{"armature"};
    Scene* scene = nullptr;
    // Shared by every armature made with addArmature. Tests clear it to measure from a chosen
    // moment.
    std::vector<Event> events;
};

TEST_F(ArmatureTest, AOneShotMovementStartsThenCompletesOnceAtItsDurationAndHoldsItsLastFrame)
{
    Armature* armature = addArmature("tester");
    armature->getAnimation()->play("pop");
    // 23 frames are about 0.383 s, one frame short of the end; the next tick reaches 24 / 60 = 0.4
    // s.
    tickFrames(23);
    EXPECT_EQ(count(MovementEventType::COMPLETE), 0) << "completed before 0.4 s";
    tickFrames(1);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, MovementEventType::START);
    EXPECT_EQ(events[0].frame, 1u);
    EXPECT_EQ(events[1].type, MovementEventType::COMPLETE);
    EXPECT_EQ(events[1].frame, 24u);
    EXPECT_EQ(events[1].movement, "pop");
    EXPECT_FALSE(armature->getAnimation()->isPlaying());

    // Another second must neither repeat COMPLETE nor return the bone to its rest pose: x stays at
    // the last key's 100 and opacity at 0.
    tickFrames(60);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_FLOAT_EQ(armature->getBonePose("body")->x, 100.0f);
    EXPECT_FLOAT_EQ(armature->getBonePose("body")->opacity, 0.0f);
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "pop");
}

TEST_F(ArmatureTest, KeyFramesInterpolateLinearlyOrWithTheirEase)
{
    Armature* armature = addArmature("tester");
    armature->getAnimation()->play("pop");
    tickFrames(12);  // 0.2 s: half way
    // Half of x 0 to 100 is 50, and half of opacity 255 to 0 is 127.5.
    EXPECT_NEAR(armature->getBonePose("body")->x, 50.0f, 0.01f);
    EXPECT_NEAR(armature->getBonePose("body")->opacity, 127.5f, 0.01f);
    // The child bone keeps its rest pose: it has no track.
    EXPECT_FLOAT_EQ(armature->getBonePose("arm")->x, 10.0f);

    // The 0 overrides the 0.1 s blend in the data. With that blend the six frames below would all
    // go into it, and the ease would not be reached.
    armature->getAnimation()->play("fade", 0);  // no blend
    tickFrames(6);                               // 0.1 s of 0.2 s, quadIn: a quarter of the way
    // quadIn squares the progress: 0.5 becomes 0.25, so x is 50 + 0.25 * 10 = 52.5. A linear track
    // would give 55.
    EXPECT_NEAR(armature->getBonePose("body")->x, 52.5f, 0.01f);
}

TEST_F(ArmatureTest, ALoopingMovementReportsEveryPeriodAndNeverCompletes)
{
    Armature* armature = addArmature("tester");
    armature->getAnimation()->play("spin");
    tickFrames(60);  // one second: four periods of 0.25 s
    EXPECT_EQ(count(MovementEventType::START), 1);
    // A period is 15 frames, so the fourth one ends exactly on the 60th tick and must be reported
    // in that same tick. START comes once, not with each period.
    EXPECT_EQ(count(MovementEventType::LOOP_COMPLETE), 4);
    EXPECT_EQ(count(MovementEventType::COMPLETE), 0);
    EXPECT_TRUE(armature->getAnimation()->isPlaying());
}

TEST_F(ArmatureTest, TheLoopArgumentOverridesTheDataOnlyWhenNotNegative)
{
    struct Case {
        const char* movement;
        int loop;
        bool completes;
    };
    // -1 follows the data ("pop" is one-shot, "spin" loops), 0 forces one-shot and 1 forces
    // looping. Sixty frames are enough for each case: "pop" needs 24 and "spin" 15.
    for (const Case& c : {Case{"pop", -1, true}, Case{"spin", -1, false}, Case{"spin", 0, true}, Case{"pop", 1, false}}) {
        events.clear();
        Armature* armature = addArmature("tester");
        armature->getAnimation()->play(c.movement, -1, c.loop);
        tickFrames(60);
        EXPECT_EQ(count(MovementEventType::COMPLETE), c.completes ? 1 : 0) << c.movement << " loop " << c.loop;
        // Each run must show exactly one kind of ending: a movement that completes never reports a
        // loop, and the reverse.
        EXPECT_EQ(count(MovementEventType::LOOP_COMPLETE) > 0, !c.completes) << c.movement << " loop " << c.loop;
        // Taken out of the scene so that a movement still looping does not add events to the next
        // case's count.
        armature->removeFromParent();
    }
}

TEST_F(ArmatureTest, ABlendTweensFromTheShownPoseBeforeTheMovementRuns)
{
    Armature* armature = addArmature("tester");
    armature->getAnimation()->play("pop");
    tickFrames(24);  // body at x 100
    // Drops the events of "pop", so that events.front() below is the START of "fade".
    events.clear();
    armature->getAnimation()->play("fade");  // blend 0.1 s from the data
    tickFrames(3);                           // half the blend: between 100 and the first frame's 50
    // Three of the blend's six frames have passed: halfway from the shown 100 to the first key's
    // 50 is 75.
    EXPECT_NEAR(armature->getBonePose("body")->x, 75.0f, 0.5f);
    tickFrames(3 + 12);  // blend over, then the 0.2 s movement
    EXPECT_EQ(count(MovementEventType::COMPLETE), 1);
    // Blend and movement take 6 + 12 = 18 frames. START falls in the first and COMPLETE in the
    // 18th, so their frame numbers differ by 17. START therefore belongs to the beginning of the
    // blend, not to its end.
    EXPECT_EQ(events.back().frame - events.front().frame, 17u) << "0.1 s of blend plus 0.2 s of movement";
}

TEST_F(ArmatureTest, InitWithAnotherArmatureReskinsAndCarriesOnAMovementOfTheSameName)
{
    Armature* armature = addArmature("tester");
    armature->setPosition(30, 40);
    armature->getAnimation()->play("pop");
    tickFrames(12);
    // The same node takes on the other skeleton, 12 frames (0.2 s) into "pop". Its position and
    // its listener stay.
    ASSERT_TRUE(armature->init("other"));
    EXPECT_EQ(armature->getArmatureName(), "other");
    EXPECT_EQ(armature->getBoneCount(), 1u);
    EXPECT_EQ(armature->getPosition(), Vec2(30, 40));
    EXPECT_TRUE(armature->getAnimation()->isPlaying());
    // 12 + 36 = 48 frames make 0.8 s, so the time already played counts towards the new movement.
    // Had it restarted at init, it would still be 12 frames from its end.
    tickFrames(36);  // "other"'s "pop" lasts 0.8 s: completes at 0.8, not at 0.4
    EXPECT_EQ(count(MovementEventType::COMPLETE), 1);
    EXPECT_NEAR(armature->getBonePose("only")->y, 80.0f, 0.01f);

    // A movement the new armature lacks stops without an event.
    armature->init("tester");
    armature->getAnimation()->play("spin");
    events.clear();
    // "other" has only a "pop", so there is nothing for "spin" to carry on with. The events were
    // cleared just before, so any event from the switch itself would show.
    armature->init("other");
    tickFrames(30);
    EXPECT_FALSE(armature->getAnimation()->isPlaying());
    EXPECT_TRUE(events.empty());
}

// Creation gives a usable node even for an unknown name, so callers may play on it without a null
// check; with no movement behind it, no START or COMPLETE ever comes.
TEST_F(ArmatureTest, AnUnknownArmatureIsAnEmptyNodeThatNeverReports)
{
    std::vector<std::string> missing;
    setMissingContentHandler([&](const std::string& file, const std::string&) { missing.push_back(file); });
    Armature* first = addArmature("no_such_armature");
    Armature* second = addArmature("no_such_armature");
    // The handler refers to the local vector, so it must be gone before the test returns. It
    // covers both creations, which is what shows that the second one reports nothing new.
    setMissingContentHandler(nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getBoneCount(), 0u);
    first->getAnimation()->play("1");
    second->getAnimation()->play("1");
    tickFrames(120);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(missing.size(), 1u) << "reported once per name";
}

// Checks that the listener may change the armature that is calling it. The first two completions
// start "pop" again, and the third removes the armature from its parent in the middle of its own
// event.
TEST_F(ArmatureTest, AListenerMayRemoveTheArmatureOrPlayAgain)
{
    Armature* armature = addArmature("tester");
    int completions = 0;
    armature->getAnimation()->setMovementEventCallFunc([&](Armature* a, MovementEventType type, const std::string&) {
        // Every replay sends a START as well, which must not count as a completion.
        if (type != MovementEventType::COMPLETE) return;
        if (++completions < 3) {
            a->getAnimation()->play("pop");
        } else {
            a->removeFromParent();
        }
    });
    armature->getAnimation()->play("pop");
    // Three runs of 24 frames, with five spare frames in case a replay started inside the event
    // begins a frame later.
    tickFrames(24 * 3 + 5);
    EXPECT_EQ(completions, 3);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ArmatureTest, TimeAdvancesOnlyWhileTheArmatureIsInTheRunningScene)
{
    // Made without addArmature, which would put it in the scene at once.
    Armature* armature = Armature::create("tester");
    // Nothing else owns the node during the 60 frames without a parent. The reference is given
    // back only after addChild, when the scene holds one of its own.
    armature->retain();
    armature->getAnimation()->play("pop");
    tickFrames(60);
    EXPECT_TRUE(armature->getAnimation()->isPlaying());
    scene->addChild(armature);
    armature->release();
    // Exactly the length of "pop": it ends here only if play was kept and starts from 0 once the
    // node is in the scene.
    tickFrames(24);
    EXPECT_FALSE(armature->getAnimation()->isPlaying());
}

TEST_F(ArmatureTest, BonesDrawWhereTheirParentsPutThemWithTheArmaturesTint)
{
    RefPtr<View> view(OffscreenView::create("armature", Size(640, 960)));
    Director::getInstance().setView(view.get());
    Armature* armature = addArmature("tester");
    armature->setPosition(200, 300);
    armature->setColor(Color3B(255, 0, 0));
    armature->getAnimation()->play("pop", 0, 0);
    view->renderFrame();
    // One quad for each of the two bones.
    EXPECT_EQ(view->lastFrameQuads(), 2u);
    // Body at the armature's origin; the arm 10 points right of it. Pixels are y down.
    Color4B body = view->readPixel(200, 960 - 300);
    // The arm's x of 10 is relative to its parent, the body: 200 + 10 = 210. The row is 960 - 300
    // = 660 for both.
    Color4B arm = view->readPixel(210, 960 - 300);
    Color4B away = view->readPixel(400, 960 - 300);
    EXPECT_GT(body.r, 200);
    // The tint multiplies the picture's colours, so pure red leaves almost no green.
    EXPECT_LT(body.g, 40);
    EXPECT_GT(arm.r, 200);
    EXPECT_EQ(away.r, 0);

    // At its end "pop" has faded the body out, and the arm with it (opacity follows the parent).
    tickFrames(24);
    view->renderFrame();
    // Bones with no opacity left are not submitted at all, rather than drawn invisibly.
    EXPECT_EQ(view->lastFrameQuads(), 0u);
    // The director lets go of the view before the local reference to it ends.
    Director::getInstance().setView(nullptr);
}

// A file is refused whole only when it is no JSON object with an "armatures" array, or when
// none of its armatures can be used (damaged members: DamagedContentTest).
TEST(ArmatureFile, BrokenFilesAreRejectedWithAReason)
{
    // A file's text and a piece of the reason its refusal must give. The text is a std::string
    // because one case is built at run time: 100000 open brackets, which must be refused as bad
    // JSON and not exhaust the stack by their nesting.
    struct Case {
        std::string text;
        const char* mentions;
    };
    const Case cases[] = {
        {"not json", "not JSON"},
        {std::string(100000, '['), "not JSON"},
        {R"({"armatures": 3})", "armatures"},
        {R"({"armatures": [{"name": "a", "bones": [], "movements": []}]})", "no bones"},
        {R"({"armatures": [{"name": 1}]})", "without a name"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto armatures = ArmatureFile::parse(c.text, error);
        // Only the first 80 characters go into a failure message, for the sake of the case with
        // 100000.
        EXPECT_TRUE(armatures.empty()) << c.text.substr(0, 80);
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text.substr(0, 80) << " -> " << error;
    }
}

// --- the background loader ---------------------------------------------------------------------

class ArmatureLoaderTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        ArmatureDataManager::getInstance().removeAll();
        // Lines may be logged from the loader's thread, hence the lock around the vector.
        logId = Log::addListener([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(logMutex);
            log.push_back(line);
        });
    }
    void TearDown() override
    {
        // The order matters: the wait ends the background work, the tick then delivers completions
        // still queued, and only after that is the store emptied. The log listener captures this
        // fixture, so it is removed before the fixture goes.
        ArmatureDataManager::getInstance().waitForAsyncLoads();
        tickFrames(1);
        ArmatureDataManager::getInstance().removeAll();
        Log::removeListener(logId);
        EngineFixture::TearDown();
    }
    std::mutex logMutex;
    std::vector<std::string> log;
    int logId = 0;
};

TEST_F(ArmatureLoaderTest, CompletionsRunOnTheGameThreadInsideATickOneForEachLoad)
{
    const std::thread::id gameThread = std::this_thread::get_id();
    std::vector<std::pair<float, bool>> completions;  // progress, on the game thread
    // The three requests are made before any tick, so progress counts them as one batch.
    for (const char* file : {"anim/fruit.ExportJson", "anim/loading.ExportJson", "anim/record.ExportJson"}) {
        ArmatureDataManager::getInstance().addArmatureFileInfoAsync(file, [&](float progress) {
            completions.emplace_back(progress, std::this_thread::get_id() == gameThread);
        });
    }
    ArmatureDataManager::getInstance().waitForAsyncLoads();
    EXPECT_TRUE(completions.empty()) << "a completion ran outside a tick";
    // The loaded data is held back along with the completion: before the tick, the game thread
    // cannot find the armature yet.
    EXPECT_EQ(ArmatureDataManager::getInstance().getArmatureData("fruit"), nullptr);

    tickFrames(1);
    ASSERT_EQ(completions.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(completions[i].second);
        // Progress is the share of the batch delivered so far: 1/3, 2/3, then 1.
        EXPECT_NEAR(completions[i].first, (i + 1) / 3.0f, 1e-6f);
    }
    // Five names from three files: a file may bring more than one armature.
    for (const char* name : {"fruit", "loading", "record", "bomb", "lh"}) {
        EXPECT_NE(ArmatureDataManager::getInstance().getArmatureData(name), nullptr) << name;
    }
    // The loaded armature shows its pictures.
    auto data = ArmatureDataManager::getInstance().getArmatureData("fruit");
    ASSERT_FALSE(data->textures.empty());
    for (const auto& texture : data->textures) EXPECT_NE(texture.get(), nullptr);
}

TEST_F(ArmatureLoaderTest, MissingAndBrokenFilesStillCompleteAndAreLogged)
{
    test::TempDir dir("broken");
    // The only armature has a number for its name, so nothing in the file is usable and it is
    // refused whole.
    ASSERT_TRUE(dir.write("broken.ExportJson", "{\"armatures\": [{\"name\": 1}]}"));
    std::vector<std::string> missing;
    setMissingContentHandler([&](const std::string& file, const std::string&) { missing.push_back(file); });
    int completions = 0;
    ArmatureDataManager::getInstance().addArmatureFileInfoAsync("anim/none.ExportJson", [&](float) { ++completions; });
    ArmatureDataManager::getInstance().addArmatureFileInfoAsync(dir.file("broken.ExportJson"), [&](float) { ++completions; });
    ArmatureDataManager::getInstance().waitForAsyncLoads();
    tickFrames(1);
    // Kept until after the tick, so that a report made while loading or while delivering is caught
    // either way.
    setMissingContentHandler(nullptr);
    EXPECT_EQ(completions, 2);
    // Only the absent file counts as missing content. The broken one exists, so its trouble goes
    // to the log instead.
    EXPECT_EQ(missing, std::vector<std::string>{"anim/none.ExportJson"});
    bool logged = false;
    for (const std::string& line : log) logged |= line.find("broken.ExportJson") != std::string::npos;
    EXPECT_TRUE(logged);
    // The synchronous call tells its caller of the refusal by its result; the background one still
    // runs its completion.
    EXPECT_FALSE(ArmatureDataManager::getInstance().addArmatureFileInfo(dir.file("broken.ExportJson")));
}

TEST_F(ArmatureLoaderTest, AShutdownWhileLoadingDropsTheCompletions)
{
    // The callback holds a node that the shutdown ends; calling it later would reach a dead scene.
    RefPtr<Node> owner(Node::create());
    int completions = 0;
    for (int i = 0; i < 3; ++i) {
        ArmatureDataManager::getInstance().addArmatureFileInfoAsync("anim/record.ExportJson",
                                                                   [&completions, owner](float) { ++completions; });
    }
    // Shut down before the wait, while the completions are still undelivered. The ticks that
    // follow would run any that had survived.
    Director::getInstance().shutdown();
    ArmatureDataManager::getInstance().waitForAsyncLoads();
    tickFrames(2);
    EXPECT_EQ(completions, 0);

    // The next run counts afresh.
    float progress = 0;
    ArmatureDataManager::getInstance().addArmatureFileInfoAsync("anim/loading.ExportJson", [&](float p) { progress = p; });
    ArmatureDataManager::getInstance().waitForAsyncLoads();
    tickFrames(1);
    // A lone load goes straight to 1. If the three dropped loads were still counted in the batch,
    // it could report a fraction such as 1/4.
    EXPECT_FLOAT_EQ(progress, 1.0f);
}

TEST(ArmatureLoaderExit, ExitingWhileALoadRunsDoesNotCrash)
{
    // The child re-executes the test program (the threadsafe style), unless the program runs
    // under user-mode emulation: the kernel cannot start a target program there, so the child
    // is forked. CTest gives each test a process of its own, so the fork copies no other thread.
    GTEST_FLAG_SET(death_test_style, GLINTWORK_TEST_EMULATED ? "fast" : "threadsafe");
    // The block runs in the child, which sets its own content paths because this test has no
    // fixture. Exit code 7 is one that neither a crash nor a normal end of the test would give.
    EXPECT_EXIT(
        {
            FileUtils::getInstance().setResourceRoot(GLINTWORK_TEST_CONTENT);
            FileUtils::getInstance().addSearchPath("res");
            for (int i = 0; i < 8; ++i) {
                // Eight loads, alternating between two files, are queued and std::exit follows at
                // once with no wait, so static objects are destroyed while loads may still be
                // running.
                ArmatureDataManager::getInstance().addArmatureFileInfoAsync(i % 2 ? "anim/fruit.ExportJson"
                                                                                  : "anim/record.ExportJson",
                                                                           [](float) {});
            }
            std::exit(7);
        },
        ::testing::ExitedWithCode(7), "");
}

} // namespace
