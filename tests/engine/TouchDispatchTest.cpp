/*
 * Sends touches and keys to small trees of nodes and checks which listeners are called, and in
 * what order. Handlers append text to one shared log, and the tests compare that log with a
 * literal list, so an extra, missing or misplaced call fails as surely as a wrong one. Listeners
 * are bound to nodes, so a test sets their priority by where it puts the nodes in the fixture's
 * scene. One test logs nothing on purpose: it asks the dispatcher who would take a touch and
 * requires that no handler ran.
 */
#include "engine/events/EventDispatcher.hpp"
#include "engine/scene/Scene.hpp"
#include "support/SceneFixture.hpp"

#include <string>
#include <vector>

using namespace eng;

namespace {

// No test gives its nodes a size, and the handlers from listen() ignore the position, so who is
// called depends on order, claims and blocks alone.
class TouchDispatchTest : public testing_support::SceneFixture {
protected:

    // A listener on `node` that records its name for every phase and claims when asked to.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim, bool swallow)
    {
        // The handlers below capture by value: name and claim are copied because the handlers run
        // after this call has returned, while log is reached through the captured this pointer.
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        listener->onTouchBegan = [=](Touch*, Event*) {
            log.push_back(name + ":began");
            return claim;
        };
        listener->onTouchMoved = [=](Touch*, Event*) { log.push_back(name + ":moved"); };
        listener->onTouchEnded = [=](Touch*, Event*) { log.push_back(name + ":ended"); };
        listener->onTouchCancelled = [=](Touch*, Event*) { log.push_back(name + ":cancelled"); };
        Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        // Returned so that a test can replace handlers or set claimsTouchAt after the listener has
        // been registered.
        return listener;
    }

    // Finger and point are the same for every phase, so Began, Moved and Ended sent in turn make
    // up one touch.
    void touch(EventDispatcher::TouchPhase phase)
    {
        Director::getInstance().getEventDispatcher().dispatchTouch(phase, 0, Vec2(10, 10));
    }

    // Calls in the order they came, as "name:phase" unless a test sets its own handlers. Tests
    // with several rounds clear it between them.
    std::vector<std::string> log;
};

using Phase = EventDispatcher::TouchPhase;

TEST_F(TouchDispatchTest, TopMostIsAskedFirstAndASwallowingClaimStopsThoseBelow)
{
    Node* below = Node::create();
    Node* above = Node::create();
    scene->addChild(below, 0);
    scene->addChild(above, 5);
    listen(below, "below", true, true);
    listen(above, "above", true, true);
    touch(Phase::Began);
    touch(Phase::Moved);
    touch(Phase::Ended);
    // The lower listener would have claimed too, so its absence shows that the swallowing claim
    // above kept the whole touch from it.
    EXPECT_EQ(log, (std::vector<std::string>{"above:began", "above:moved", "above:ended"}));
}

TEST_F(TouchDispatchTest, ANonClaimingOrNonSwallowingListenerLetsTheTouchThrough)
{
    Node* bottom = Node::create();
    Node* middle = Node::create();
    Node* top = Node::create();
    scene->addChild(bottom);
    scene->addChild(middle);
    scene->addChild(top);
    listen(bottom, "bottom", true, true);
    listen(middle, "middle", true, false);
    listen(top, "top", false, true);
    touch(Phase::Began);
    touch(Phase::Ended);
    // The top one swallows but does not claim, so it gets the Began and nothing more. The middle
    // one claims without swallowing, so the bottom one is asked as well and both get the end.
    EXPECT_EQ(log, (std::vector<std::string>{"top:began", "middle:began", "bottom:began", "middle:ended", "bottom:ended"}));
}

TEST_F(TouchDispatchTest, PriorityFollowsZOrderThenTreeOrder)
{
    // Drawing order: a (z -1, before its parent p), p, p's child c, then q added later.
    Node* p = Node::create();
    Node* q = Node::create();
    Node* a = Node::create();
    Node* c = Node::create();
    scene->addChild(p);
    scene->addChild(q);
    p->addChild(a, -1);
    p->addChild(c, 3);
    // Nobody claims, so each listener is asked and the log shows the full order, the reverse of
    // drawing.
    for (auto [node, name] : std::vector<std::pair<Node*, std::string>>{{a, "a"}, {p, "p"}, {c, "c"}, {q, "q"}}) {
        listen(node, name, false, false);
    }
    touch(Phase::Began);
    EXPECT_EQ(log, (std::vector<std::string>{"q:began", "c:began", "p:began", "a:began"}));

    log.clear();
    // The listeners are not registered again, so the dispatcher has to notice the new z order
    // itself. Drawing is now q, a, p, c, and the touch runs through it backwards.
    q->setLocalZOrder(-1);  // q now draws before p
    touch(Phase::Began);
    EXPECT_EQ(log, (std::vector<std::string>{"c:began", "p:began", "a:began", "q:began"}));
}

TEST_F(TouchDispatchTest, NodesOffTheSceneAreNotAskedAndRemovalMidTouchIsSafe)
{
    Node* gone = Node::create();
    Node* stays = Node::create();
    scene->addChild(stays);
    scene->addChild(gone);
    listen(stays, "stays", true, false);
    auto* listener = listen(gone, "gone", true, false);
    listener->onTouchEnded = [&](Touch*, Event*) {
        // Logged before the removal: once the listener is destroyed, this lambda and what it
        // captured may be gone too, so nothing captured may be used after removeFromParent().
        log.push_back("gone:ended");
        gone->removeFromParent();  // destroys the node and its listener while dispatching
    };
    touch(Phase::Began);
    touch(Phase::Ended);
    touch(Phase::Began);
    // The removal must not cut the running dispatch short: "stays" still gets its end after "gone"
    // has left. The second Began finds "stays" alone.
    EXPECT_EQ(log, (std::vector<std::string>{"gone:began", "stays:began", "gone:ended", "stays:ended", "stays:began"}));
}

TEST_F(TouchDispatchTest, ANodeBlockingInputBelowItKeepsItsOwnListenerAndCancelsTouchesItsSubtreeClaimed)
{
    // When the block is set and on which node. OnTheButtonItself sets it on the button before the
    // touch; the other two blocking values set it on the dialog.
    enum class Block { Never, BeforeTheTouch, DuringTheTouch, OnTheButtonItself };
    struct Case {
        const char* name;
        Block block;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"nothing blocked", Block::Never, {"button:began", "button:moved", "button:ended"}},
        {"blocked before the touch: the mask takes it", Block::BeforeTheTouch, {"mask:began", "mask:moved", "mask:ended"}},
        {"blocked while the button holds it", Block::DuringTheTouch, {"button:began", "button:cancelled"}},
        {"a node's own listener is not blocked", Block::OnTheButtonItself, {"button:began", "button:moved", "button:ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // A dialog: a mask claiming every touch, and above it (its child) a button.
        Node* dialog = Node::create();
        Node* button = Node::create();
        scene->addChild(dialog);
        dialog->addChild(button);
        listen(dialog, "mask", true, true);
        listen(button, "button", true, true);
        // A block silences the listeners of a node's descendants, not its own. On the dialog it
        // stops the button and leaves the mask; on the button, which has no children, it changes
        // nothing.
        Node* blocker = c.block == Block::OnTheButtonItself ? button : dialog;
        if (c.block != Block::Never && c.block != Block::DuringTheTouch) blocker->setInputBlockedBelow(true);
        touch(Phase::Began);
        // The button already holds the touch here, so it is cancelled and gets neither the move
        // nor the end. The mask does not inherit the touch, as the button's claim swallowed its
        // Began.
        if (c.block == Block::DuringTheTouch) blocker->setInputBlockedBelow(true);
        touch(Phase::Moved);
        touch(Phase::Ended);
        EXPECT_EQ(log, c.expected);
        // A dialog left in the scene would answer the touches of the next case.
        dialog->removeFromParent();
    }
}

TEST_F(TouchDispatchTest, WhatATouchWouldReachIsToldWithoutDeliveringIt)
{
    EventDispatcher& dispatcher = Director::getInstance().getEventDispatcher();
    Node* bottom = Node::create();
    Node* middle = Node::create();
    Node* top = Node::create();
    scene->addChild(bottom);
    scene->addChild(middle);
    scene->addChild(top);
    // The bottom one says nothing of where it claims: it counts as claiming everywhere.
    EventListener* bottomListener = listen(bottom, "bottom", true, true);
    listen(middle, "middle", true, false);  // claims but lets the touch through
    auto* topListener = listen(top, "top", true, true);
    // onTouchBegan would claim everywhere and write to the log; the query has to go by this
    // function instead.
    topListener->claimsTouchAt = [](const Vec2& point) { return point.x > 100; };

    // 10 > 100 is false, so the top one declines. The middle one would claim without swallowing,
    // so it is passed over and the bottom one is the taker.
    EXPECT_EQ(dispatcher.touchTakerAt(Vec2(10, 10)), bottomListener);
    EXPECT_EQ(dispatcher.touchTakerAt(Vec2(200, 10)), topListener);
    scene->setInputBlockedBelow(true);
    EXPECT_EQ(dispatcher.touchTakerAt(Vec2(200, 10)), nullptr) << "blocked listeners take nothing";
    // Lifted first, so that the next null comes from the disabled dispatcher alone.
    scene->setInputBlockedBelow(false);
    dispatcher.setEnabled(false);
    EXPECT_EQ(dispatcher.touchTakerAt(Vec2(200, 10)), nullptr) << "nothing is delivered during a transition";
    dispatcher.setEnabled(true);
    EXPECT_TRUE(log.empty()) << "no handler ran";
}

TEST_F(TouchDispatchTest, EachFingerIsATouchOfItsOwnAndCancellingAllEndsEvery)
{
    Node* node = Node::create();
    scene->addChild(node);
    auto* listener = listen(node, "n", true, true);
    listener->onTouchBegan = [this](Touch* t, Event*) {
        log.push_back("began " + std::to_string(t->getId()));
        return true;
    };
    listener->onTouchEnded = [this](Touch* t, Event*) { log.push_back("ended " + std::to_string(t->getId())); };
    listener->onTouchCancelled = [this](Touch* t, Event*) { log.push_back("cancelled " + std::to_string(t->getId())); };
    EventDispatcher& dispatcher = Director::getInstance().getEventDispatcher();
    dispatcher.dispatchTouch(Phase::Began, 0, Vec2(10, 10));
    dispatcher.dispatchTouch(Phase::Began, 1, Vec2(20, 10));
    dispatcher.dispatchTouch(Phase::Ended, 1, Vec2(20, 10));
    // A Began for a finger still down first cancels its old touch, hence "cancelled 0" before the
    // second "began 0".
    dispatcher.dispatchTouch(Phase::Began, 0, Vec2(30, 10));  // finger 0's end was lost
    dispatcher.dispatchTouch(Phase::Began, 2, Vec2(40, 10));
    // Fingers 0 and 2 are down at this point; finger 1 has ended and gets no cancel. The two late
    // ends that follow log nothing, as their touches no longer exist.
    dispatcher.cancelAllTouches();
    dispatcher.dispatchTouch(Phase::Ended, 0, Vec2(30, 10));
    dispatcher.dispatchTouch(Phase::Ended, 2, Vec2(40, 10));
    EXPECT_EQ(log, (std::vector<std::string>{"began 0", "began 1", "ended 1", "cancelled 0", "began 0", "began 2",
                                             "cancelled 0", "cancelled 2"}));
}

TEST_F(TouchDispatchTest, KeysReachEveryListenerTopMostFirst)
{
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    for (auto [node, name] : std::vector<std::pair<Node*, std::string>>{{a, "a"}, {b, "b"}}) {
        auto* keys = EventListenerKeyboard::create();
        // The name is copied through an init capture because it is a structured binding, which a
        // lambda cannot capture directly before C++20.
        keys->onKeyPressed = [this, n = name](KeyCode code, Event*) {
            log.push_back(n + ":" + std::to_string(static_cast<int>(code)));
        };
        Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, node);
    }
    Director::getInstance().getEventDispatcher().dispatchKey(KeyCode::KEY_BACK, true);
    EXPECT_EQ(log, (std::vector<std::string>{"b:6", "a:6"}));

    // Under a node that blocks the input below it, a listener gets no keys.
    log.clear();
    Node* blocking = Node::create();
    scene->addChild(blocking);
    // Detached without cleanup because b is used again at once, under the blocking node.
    b->removeFromParentAndCleanup(false);
    blocking->addChild(b);
    blocking->setInputBlockedBelow(true);
    Director::getInstance().getEventDispatcher().dispatchKey(KeyCode::KEY_BACK, true);
    EXPECT_EQ(log, (std::vector<std::string>{"a:6"}));
}

} // namespace
