/*
 * Runs callbacks through the scheduler a frame at a time, at 60 frames a second, and counts the
 * calls to pin down when they fire, pause, stop and arrive from another thread.
 */
#include "engine/scene/Scene.hpp"
#include "support/SceneFixture.hpp"

#include <thread>
#include <vector>

using namespace eng;
using testing_support::tickFrames;

namespace {

class SchedulerTest : public testing_support::SceneFixture {};

TEST_F(SchedulerTest, IntervalsFireOnTheFrameTheyAreDue)
{
    struct Case {
        float interval;
        int frames;
        int expected;
    };
    // 0.2 s is 12 frames, so the fifth call falls on frame 60 and not on 59.
    for (const Case& c : std::vector<Case>{{0.0f, 10, 10}, {0.1f, 60, 10}, {0.2f, 59, 4}, {0.2f, 60, 5}, {1.0f, 119, 1}}) {
        int calls = 0;
        scene->schedule([&](float) { ++calls; }, c.interval, "tick");
        tickFrames(c.frames);
        // The callback holds a reference to this round's calls, so it must go before the round
        // ends.
        scene->unschedule("tick");
        EXPECT_EQ(calls, c.expected) << "interval " << c.interval << " over " << c.frames << " frames";
    }
}

TEST_F(SchedulerTest, OnceRunsOnceAndACallbackMayUnscheduleItself)
{
    int once = 0;
    int selfStopping = 0;
    scene->scheduleOnce([&](float) { ++once; }, 0.5f, "once");
    scene->schedule([&](float) {
        if (++selfStopping == 3) scene->unschedule("self");
    }, 0.1f, "self");
    tickFrames(29);
    EXPECT_EQ(once, 0);
    tickFrames(100);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(selfStopping, 3);
    EXPECT_FALSE(scene->isScheduled("once"));
}

TEST_F(SchedulerTest, CallbacksPauseOffTheSceneAndDieWithCleanup)
{
    Node* node = Node::create();
    scene->addChild(node);
    RefPtr<Node> keep(node);
    int calls = 0;
    node->schedule([&](float) { ++calls; }, 0.0f, "frame");
    tickFrames(3);
    // Without cleanup the callback is kept but waits; with it, below, the callback is gone for
    // good.
    node->removeFromParentAndCleanup(false);
    tickFrames(3);
    EXPECT_EQ(calls, 3);
    scene->addChild(node);
    tickFrames(2);
    EXPECT_EQ(calls, 5);
    node->removeFromParentAndCleanup(true);
    scene->addChild(node);
    tickFrames(2);
    EXPECT_EQ(calls, 5);
}

TEST_F(SchedulerTest, TasksQueuedFromAnotherThreadRunOnTheNextTick)
{
    int ran = 0;
    std::thread worker([&] { Director::getInstance().runOnGameThread([&] { ++ran; }); });
    // Joining first means the task is already queued, and ran is read without a race.
    worker.join();
    EXPECT_EQ(ran, 0);
    tickFrames(1);
    EXPECT_EQ(ran, 1);
}

} // namespace
