/*
 * Runs actions on a node in a live scene and checks on which frame they end and what they leave
 * behind. Every test gets a fresh node from SetUp, starts actions on it and advances the game with
 * tickFrames at 60 frames a second, so 0.1 s is six frames. The first tests are about timing and
 * end values; the later ones about what becomes of an action when its node leaves the scene, stops
 * its actions or is destroyed. Many positions are compared exactly, so an action has to land on
 * its target rather than near it.
 */
#include "engine/actions/CompositeActions.hpp"
#include "engine/actions/EaseActions.hpp"
#include "engine/actions/InstantActions.hpp"
#include "engine/actions/IntervalActions.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/scene/Scene.hpp"
#include "support/SceneFixture.hpp"

#include <functional>
#include <vector>

using namespace eng;
using testing_support::tickFrames;

namespace {

class ActionTest : public testing_support::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        node = Node::create();
        scene->addChild(node);
    }
    // A plain pointer: the scene keeps the node alive, so a test that takes it out and uses it
    // again must hold a reference.
    Node* node = nullptr;
};

TEST_F(ActionTest, MoveThenCallLandsExactlyOnTheSixthFrame)
{
    int calledOnFrame = -1;
    int frame = 0;
    node->runAction(Sequence::create({MoveTo::create(0.1f, Vec2(60, 30)), CallFunc::create([&] { calledOnFrame = frame; })}));
    // frame is set before its tick, so the call records the frame it runs in. Two frames beyond
    // the sixth would reveal a late call.
    for (frame = 1; frame <= 8; ++frame) tickFrames(1);
    EXPECT_EQ(calledOnFrame, 6);
    EXPECT_EQ(node->getPosition(), Vec2(60, 30));
}

TEST_F(ActionTest, DelayChainsAddUpWithoutDrift)
{
    // Ten chained 0.05 s waits, each started by the previous call, end after exactly 30 frames.
    int steps = 0;
    std::function<void()> next = [&] {
        if (++steps < 10) node->runAction(Sequence::create({DelayTime::create(0.05f), CallFunc::create(next)}));
    };
    node->runAction(Sequence::create({DelayTime::create(0.05f), CallFunc::create(next)}));
    tickFrames(29);
    // Each wait is three frames, so the ninth ends on frame 27 and the tenth on 30. If every
    // restart lost a frame, only seven would be done by now.
    EXPECT_EQ(steps, 9);
    tickFrames(1);
    EXPECT_EQ(steps, 10);
}

struct EaseCase {
    const char* name;
    std::function<ActionInterval*(ActionInterval*)> wrap;
};

TEST_F(ActionTest, EveryEaseEndsExactlyOnItsTarget)
{
    const std::vector<EaseCase> cases = {
        {"back in", [](ActionInterval* a) { return EaseBackIn::create(a); }},
        {"back out", [](ActionInterval* a) { return EaseBackOut::create(a); }},
        {"exponential out", [](ActionInterval* a) { return EaseExponentialOut::create(a); }},
        {"sine in out", [](ActionInterval* a) { return EaseSineInOut::create(a); }},
    };
    for (const EaseCase& c : cases) {
        // An uneven start and target make rounding show if the end were reached by adding up
        // steps.
        node->setPosition(0.3f, 0.1f);
        node->runAction(c.wrap(MoveTo::create(0.5f, Vec2(123.4f, -7.7f))));
        tickFrames(31);
        EXPECT_EQ(node->getPosition(), Vec2(123.4f, -7.7f)) << c.name;
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
    }
}

TEST_F(ActionTest, BackOutOvershootsOnTheWay)
{
    node->runAction(EaseBackOut::create(MoveTo::create(0.5f, Vec2(100, 0))));
    float maximum = 0;
    for (int i = 0; i < 30; ++i) {
        tickFrames(1);
        // The peak lies between start and end, so every frame is sampled.
        maximum = std::max(maximum, node->getPositionX());
    }
    EXPECT_GT(maximum, 100.0f);
    EXPECT_EQ(node->getPositionX(), 100.0f);
}

TEST_F(ActionTest, RunTogetherEndsWithTheLongestAndAppliesAll)
{
    bool called = false;
    node->runAction(Sequence::create({Spawn::create({ScaleTo::create(0.1f, 0.9f), MoveTo::create(0.2f, Vec2(10, 20)),
                                                     FadeTo::create(0.05f, 50)}),
                                      CallFunc::create([&] { called = true; })}));
    tickFrames(6);
    // After six frames the scale has just ended, the fade ended at frame three and holds, and the
    // move is half way, so the call must still wait.
    EXPECT_FLOAT_EQ(node->getScale(), 0.9f);
    EXPECT_EQ(node->getOpacity(), 50);
    EXPECT_FALSE(called);
    tickFrames(6);
    EXPECT_EQ(node->getPosition(), Vec2(10, 20));
    EXPECT_TRUE(called);
}

TEST_F(ActionTest, RepeatForeverKeepsGoingAndRepeatStops)
{
    int forever = 0;
    int counted = 0;
    node->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++forever; })})));
    node->runAction(Repeat::create(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++counted; })}), 3));
    tickFrames(600);
    // 600 frames hold 100 rounds of six; a frame lost between rounds would leave about 85.
    EXPECT_EQ(forever, 100);
    EXPECT_EQ(counted, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, ActionOfANodeRemovedWithCleanupNeverRunsAgain)
{
    int calls = 0;
    RefPtr<Node> keep(node);
    node->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })}));
    tickFrames(2);
    node->removeFromParentAndCleanup(true);
    // Back in the scene the node could run actions again, so only the cleanup explains the
    // silence.
    scene->addChild(node);
    tickFrames(20);
    EXPECT_EQ(calls, 0);
}

TEST_F(ActionTest, ActionsWaitWhileTheNodeIsOffTheScene)
{
    RefPtr<Node> keep(node);
    node->runAction(MoveTo::create(0.1f, Vec2(50, 0)));
    node->removeFromParentAndCleanup(false);
    tickFrames(10);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    scene->addChild(node);
    // The full six frames are needed, so no time passed while the node was away.
    tickFrames(6);
    EXPECT_EQ(node->getPositionX(), 50.0f);
}

TEST_F(ActionTest, ACallThatStopsItsOwnSequenceEndsIt)
{
    bool after = false;
    node->runAction(Sequence::create({CallFunc::create([&] { node->stopAllActions(); }),
                                      CallFunc::create([&] { after = true; })}));
    tickFrames(3);
    EXPECT_FALSE(after);
}

TEST_F(ActionTest, ACallMayRemoveAndDestroyItsNode)
{
    std::size_t before = Node::liveNodeCount();
    // The node is destroyed with the last delay still to come; the sequence must not go on with
    // it.
    node->runAction(Sequence::create({DelayTime::create(0.05f), RemoveSelf::create(), DelayTime::create(0.1f)}));
    tickFrames(10);
    EXPECT_EQ(Node::liveNodeCount(), before - 1);
}

TEST_F(ActionTest, FadeDrivesTheVirtualOpacity)
{
    struct Cascading : Node {
        void setOpacity(std::uint8_t o) override
        {
            Node::setOpacity(o);
            // The child changes only through this override, so a fade that bypassed setOpacity
            // would leave it at 0.
            for (Node* child : getChildren()) child->setOpacity(o);
        }
    };
    auto* parent = new Cascading();
    parent->autorelease();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    parent->setOpacity(0);
    parent->runAction(FadeIn::create(0.1f));
    tickFrames(6);
    EXPECT_EQ(child->getOpacity(), 255);
}

} // namespace
