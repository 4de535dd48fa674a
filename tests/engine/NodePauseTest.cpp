/*
 * Checks that pausing a node freezes its own actions and scheduled callbacks without losing any
 * time, and leaves its children alone. Every kind of timed work is started twice: once on a node
 * that is never paused, to measure how many frames it takes, and once on a node that is paused for
 * a long while. After resuming, the second must need exactly the frames it had left. The work
 * reports back through a bool flag captured by reference, which the fixture polls after each
 * frame.
 */
#include "engine/actions/CompositeActions.hpp"
#include "engine/actions/InstantActions.hpp"
#include "engine/actions/IntervalActions.hpp"
#include "engine/scene/Scene.hpp"
#include "support/SceneFixture.hpp"

#include <functional>
#include <memory>
#include <vector>

using namespace eng;
using testing_support::tickFrames;

namespace {

class NodePauseTest : public testing_support::SceneFixture {
protected:
    // Frames until `done` turns true (at most 600).
    static int framesUntil(const bool& done)
    {
        // The flag is read after each frame, so the result is the number of the frame in which it
        // turned true. A timeout gives -1, which no expected count can equal.
        for (int frames = 1; frames <= 600; ++frames) {
            tickFrames(1);
            if (done) return frames;
        }
        return -1;
    }
};

// Something timed, started on `node`, that sets `done` when it has finished.
using Start = std::function<void(Node* node, bool& done)>;

TEST_F(NodePauseTest, APausedNodeHoldsItsActionsAndCallbacksWhereTheyWere)
{
    enum class PausedWhen { AfterFiveFrames, BeforeTheStart };
    struct Case {
        const char* name;
        Start start;
        PausedWhen when;
    };
    const Start delayThenCall = [](Node* node, bool& done) {
        node->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&done] { done = true; })}));
    };
    const Start moveThenCall = [](Node* node, bool& done) {
        node->runAction(Sequence::create({MoveBy::create(0.3f, Vec2(90, 0)), CallFunc::create([&done] { done = true; })}));
    };
    const Start once = [](Node* node, bool& done) { node->scheduleOnce([&done](float) { done = true; }, 0.5f, "once"); };
    // The count is held by a shared_ptr, so it outlives this call and copies of the callback share
    // it. The flag is true only from the fifth call until the sixth, which the check after each
    // frame can't miss.
    const Start fiveTicks = [](Node* node, bool& done) {
        auto calls = std::make_shared<int>(0);
        node->schedule([&done, calls](float) { done = ++*calls == 5; }, 0.1f, "ticks");
    };
    const std::vector<Case> cases = {
        {"a delay, then a call", delayThenCall, PausedWhen::AfterFiveFrames},
        {"a move, then a call", moveThenCall, PausedWhen::AfterFiveFrames},
        {"a callback once after a delay", once, PausedWhen::AfterFiveFrames},
        {"a callback at an interval", fiveTicks, PausedWhen::AfterFiveFrames},
        {"an action started while paused", delayThenCall, PausedWhen::BeforeTheStart},
        {"a callback scheduled while paused", once, PausedWhen::BeforeTheStart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool unpausedDone = false;
        Node* unpaused = Node::create();
        scene->addChild(unpaused);
        c.start(unpaused, unpausedDone);
        const int frames = framesUntil(unpausedDone);
        // The work must last beyond five frames, or the pause would come after it had finished.
        // This also catches the -1 of a timeout.
        ASSERT_GT(frames, 5);

        bool done = false;
        Node* node = Node::create();
        scene->addChild(node);
        int ranBeforePause = 0;
        if (c.when == PausedWhen::BeforeTheStart) {
            // Work started on a node that is already paused must wait too, so none of its frames
            // are used up and the full count remains.
            node->pause();
            c.start(node, done);
        } else {
            c.start(node, done);
            tickFrames(5);
            ranBeforePause = 5;
            node->pause();
        }
        const float x = node->getPositionX();
        // Two seconds at 60 frames a second, while the longest case takes half a second: a node
        // that kept running would certainly have finished.
        tickFrames(120);
        EXPECT_FALSE(done);
        EXPECT_EQ(node->getPositionX(), x);
        node->resume();
        // No time passed for it while paused: it needs exactly the frames it had left.
        EXPECT_EQ(framesUntil(done), frames - ranBeforePause);
        // The repeating callback is still scheduled and refers to this round's flags, so both
        // nodes are taken out before the flags go out of scope.
        unpaused->removeFromParent();
        node->removeFromParent();
    }
}

TEST_F(NodePauseTest, PausingANodeLeavesItsChildrenRunning)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    scene->addChild(parent);
    parent->addChild(child);
    bool childDone = false;
    bool parentDone = false;
    child->runAction(Sequence::create({DelayTime::create(0.2f), CallFunc::create([&] { childDone = true; })}));
    parent->scheduleOnce([&](float) { parentDone = true; }, 0.2f, "parent");
    parent->pause();
    // Both timers need 0.2 seconds and half a second passes, so the parent's silence is due to the
    // pause and not to lack of time.
    tickFrames(30);
    EXPECT_TRUE(childDone);
    EXPECT_FALSE(parentDone);
}

} // namespace
