// What a finger can press: only a widget the player sees (visible, not faded out, not under a
// screen that holds its taps), one finger at a time, and what the dispatcher tells of a tap
// without delivering it.
#include "engine/events/EventDispatcher.hpp"
#include "engine/scene/LayerColor.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "support/SceneFixture.hpp"

#include <functional>
#include <string>
#include <vector>

using namespace eng;
using namespace eng::ui;
using testing_support::tickFrames;
using testing_support::tickSeconds;
using Phase = EventDispatcher::TouchPhase;

namespace {

// The two counters show where a tap went: clicks counts button clicks, touchesBelow counts touches
// that got past whatever a test put above the layer.
class WidgetTouchTest : public testing_support::SceneFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first, as the layer is added to its scene below.
        SceneFixture::SetUp();
        // Under everything: a layer that claims whatever gets past the button.
        below = LayerColor::create(Color4B(0, 0, 0, 0));
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](Touch*, Event*) {
            // Only Began is counted, so a touch adds one however many phases follow.
            ++touchesBelow;
            return true;
        };
        dispatcher().addEventListenerWithSceneGraphPriority(listener, below);
        scene->addChild(below);
    }

    static EventDispatcher& dispatcher() { return Director::getInstance().getEventDispatcher(); }

    // A button that counts its clicks, at `at` in `parent`.
    Button* addButton(Node* parent, const Vec2& at)
    {
        Button* button = Button::create("ui/btn_close.png");
        button->setPosition(at);
        // All buttons share one counter, so a test with two of them sees how many clicks came, not
        // from which.
        button->addClickEventListener([this](Ref*) { ++clicks; });
        parent->addChild(button);
        return button;
    }

    // Half the content size is the centre in the node's own space, (50, 20) for a node of 100 x
    // 40; the conversion turns it into the world point that touches are sent to.
    static Vec2 centreOf(const Node* node)
    {
        return node->convertToWorldSpace(Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
    }

    static void touch(Phase phase, int finger, const Vec2& at) { dispatcher().dispatchTouch(phase, finger, at); }

    LayerColor* below = nullptr;
    int clicks = 0;
    int touchesBelow = 0;
};

TEST_F(WidgetTouchTest, AButtonTakesATapOnlyWhereThePlayerCanSeeIt)
{
    struct Case {
        const char* name;
        // Done to the button's panel (its parent) and to the button before the tap.
        std::function<void(Node* panel, Button* button)> change;
        // Whether the tap should highlight and click the button, and also whether touchTakerAt()
        // should name the button's listener.
        bool pressed;
    };
    // A panel at opacity 1 still lets its button be pressed where one at 0 does not, so the limit
    // lies at full transparency.
    const std::vector<Case> cases = {
        {"nothing changed", [](Node*, Button*) {}, true},
        {"its panel hidden", [](Node* panel, Button*) { panel->setVisible(false); }, false},
        {"itself fully transparent", [](Node*, Button* button) { button->setOpacity(0); }, false},
        {"its panel fully transparent", [](Node* panel, Button*) { panel->setOpacity(0); }, false},
        {"its panel nearly transparent", [](Node* panel, Button*) { panel->setOpacity(1); }, true},
        {"a colour layer under it at opacity 0: the fill, not the panel",
         [](Node* panel, Button*) { static_cast<LayerColor*>(panel->getParent())->setOpacity(0); }, true},
        {"its panel holding its taps", [](Node* panel, Button*) { panel->holdInputBelow(0.3f); }, false},
        {"a screen above it taking every touch",
         [](Node* panel, Button*) {
             // The fill is transparent, yet this screen stops the tap: its plain listener claims
             // whatever its opacity.
             auto* screen = LayerColor::create(Color4B(0, 0, 0, 0));
             auto* listener = EventListenerTouchOneByOne::create();
             listener->setSwallowTouches(true);
             listener->onTouchBegan = [](Touch*, Event*) { return true; };
             dispatcher().addEventListenerWithSceneGraphPriority(listener, screen);
             // The panel's parent is the mask, so the screen becomes the panel's sibling and z 10
             // puts it above the panel and its button. Removing the mask at the end of the case
             // takes the screen away too.
             panel->getParent()->addChild(screen, 10);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        // A dimming mask (a colour layer) holding a panel holding the button.
        auto* mask = LayerColor::create(Color4B(10, 10, 10, 120));
        Node* panel = Node::create();
        scene->addChild(mask, 1);
        mask->addChild(panel);
        Button* button = addButton(panel, Vec2(300, 300));
        // Run only once the tree is complete, because some changes reach the mask through the
        // panel's parent.
        c.change(panel, button);
        const Vec2 at = centreOf(button);

        // What the dispatcher tells of a tap there, and what a tap does, agree.
        const EventListener* taker = dispatcher().touchTakerAt(at);
        // When the button cannot be pressed the taker may be another listener, such as the one of
        // the layer underneath, so its node is compared and not just whether there is one.
        EXPECT_EQ(taker && taker->getNode() == button, c.pressed);
        touch(Phase::Began, 0, at);
        // Checked between Began and Ended, while a press is still showing.
        EXPECT_EQ(button->isHighlighted(), c.pressed);
        touch(Phase::Ended, 0, at);
        EXPECT_EQ(clicks, c.pressed ? 1 : 0);
        mask->removeFromParent();
    }
}

TEST_F(WidgetTouchTest, AHeldPanelTakesTapsAgainOnceItsHoldHasPassed)
{
    Node* panel = Node::create();
    scene->addChild(panel);
    Button* button = addButton(panel, Vec2(300, 300));
    panel->holdInputBelow(0.3f);
    const Vec2 at = centreOf(button);
    touch(Phase::Began, 0, at);
    touch(Phase::Ended, 0, at);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(touchesBelow, 1) << "nothing on the panel claims the touch: it goes below";

    // A stopped frame loop stops the hold's clock too.
    Director::getInstance().stopAnimation();
    // These calls must not use up any of the hold, however much frame time they pass in.
    for (int i = 0; i < 60; ++i) Director::getInstance().mainLoop(testing_support::kFrame);
    EXPECT_TRUE(panel->isInputHeldBelow());
    Director::getInstance().startAnimation();

    // The full length of the hold is still due, since nothing ran it down while the loop was
    // stopped.
    tickSeconds(0.3f);
    EXPECT_FALSE(panel->isInputHeldBelow());
    touch(Phase::Began, 0, at);
    touch(Phase::Ended, 0, at);
    EXPECT_EQ(clicks, 1);

    // A hold and the block flag are separate: clearing the flag leaves a hold in force.
    panel->holdInputBelow(0.3f);
    panel->setInputBlockedBelow(false);
    // isInputBlockedBelow() is true for a hold as well as for the flag, so it stays true after the
    // flag is cleared.
    EXPECT_TRUE(panel->isInputBlockedBelow());
}

TEST_F(WidgetTouchTest, OneFingerPressesAButtonAtATime)
{
    // One phase of one finger; each step lands on the button's centre.
    struct Step {
        Phase phase;
        int finger;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        // Clicks expected after all steps. The plain name in the test body is the fixture's
        // counter, c.clicks is this one.
        int clicks;
    };
    // A button belongs to the finger that pressed it first until that touch ends or is cancelled.
    // In the last case the second Began cancels the first touch without a click, and the single
    // Ended finishes the new one, which gives one click.
    const std::vector<Case> cases = {
        {"the second finger lifts first: one click, when the first lifts",
         {{Phase::Began, 0}, {Phase::Began, 1}, {Phase::Ended, 1}, {Phase::Ended, 0}}, 1},
        {"the first finger lifts first: one click",
         {{Phase::Began, 0}, {Phase::Began, 1}, {Phase::Ended, 0}, {Phase::Ended, 1}}, 1},
        {"the first finger is cancelled: the second does not take the press over",
         {{Phase::Began, 0}, {Phase::Began, 1}, {Phase::Cancelled, 0}, {Phase::Ended, 1}}, 0},
        {"after the first touch, the next one presses again",
         {{Phase::Began, 0}, {Phase::Ended, 0}, {Phase::Began, 1}, {Phase::Ended, 1}}, 2},
        {"a finger beginning again while down: its old touch is cancelled",
         {{Phase::Began, 0}, {Phase::Began, 0}, {Phase::Ended, 0}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        touchesBelow = 0;
        Button* button = addButton(scene, Vec2(300, 300));
        for (const Step& step : c.steps) touch(step.phase, step.finger, centreOf(button));
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(touchesBelow, 0) << "a second finger on the button reaches nothing beneath it";
        // However the steps went, a cancel included, the button must not be left holding a touch.
        EXPECT_FALSE(button->isTouchInHand());
        button->removeFromParent();
    }
}

TEST_F(WidgetTouchTest, TwoFingersOnTwoButtonsClickEach)
{
    // The rule of one finger at a time applies to each button by itself: finger 0 holding the left
    // one does not keep finger 1 from the right one, and the order of lifting does not matter.
    Button* left = addButton(scene, Vec2(200, 300));
    Button* right = addButton(scene, Vec2(450, 300));
    touch(Phase::Began, 0, centreOf(left));
    touch(Phase::Began, 1, centreOf(right));
    touch(Phase::Ended, 1, centreOf(right));
    touch(Phase::Ended, 0, centreOf(left));
    EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetTouchTest, CancellingEveryTouchReleasesButtonsWithoutAClick)
{
    Button* left = addButton(scene, Vec2(200, 300));
    Button* right = addButton(scene, Vec2(450, 300));
    touch(Phase::Began, 0, centreOf(left));
    touch(Phase::Began, 3, centreOf(right));
    // Also while delivery is off (a scene transition runs), as the app may leave then.
    dispatcher().setEnabled(false);
    // The cancel has to reach the buttons although delivery is off; otherwise they would stay
    // highlighted with no finger on them.
    dispatcher().cancelAllTouches();
    // Turned on again so that the late ends below are really dispatched: no click then shows that
    // the touches are gone, not that delivery is off.
    dispatcher().setEnabled(true);
    EXPECT_FALSE(left->isHighlighted());
    EXPECT_FALSE(right->isHighlighted());
    EXPECT_FALSE(dispatcher().isTouchUnderWay(0));
    EXPECT_FALSE(dispatcher().isTouchUnderWay(3));
    // The fingers' late ends reach nothing.
    touch(Phase::Ended, 0, centreOf(left));
    touch(Phase::Ended, 3, centreOf(right));
    EXPECT_EQ(clicks, 0);
    // Both Began phases went to buttons and an end without a touch starts nothing, so the layer
    // has counted none.
    EXPECT_EQ(touchesBelow, 0);
}

} // namespace
