// The dialog frame: the mask, touches that never get past it, the close listener and the
// slide and fade animations with their sounds.
#include "DialogFixture.hpp"

#include "dialogs/GameOverDialog.hpp"
#include "dialogs/TipBaseLayer.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Layer.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "services/GameSoundManager.hpp"

#include <functional>
#include <vector>

namespace {

using testing_support::DialogFixture;
using testing_support::tickFrames;
using testing_support::tickSeconds;
using Phase = eng::EventDispatcher::TouchPhase;

const char* const kShowSound = "sounds/pauseUIon.mp3";
const char* const kCloseSound = "sounds/pauseUIoff.mp3";

// A bare frame with a panel picture as its content, laid out at the window centre.
struct Framed {
    // Plain pointers: the parent owns the dialog and the dialog owns the panel. A test that looks
    // at either after the exit has ended must take a RefPtr first.
    TipBaseLayer* dialog;
    eng::Sprite* panel;
};

class TipBaseLayerTest : public DialogFixture {
protected:
    // The panel is placed before showDialog because the entrance ends at the place it finds there:
    // a slide starts at x = -260 and comes to rest at 320, a fade rises from y = 430 to 480.
    Framed addFramed(eng::Layer* parent, ActionType type)
    {
        TipBaseLayer* dialog = TipBaseLayer::create();
        eng::Sprite* panel = eng::Sprite::create("ui/panel.png");
        panel->setPosition(320, 480);
        dialog->addChild(panel);
        parent->addChild(dialog, 999);
        dialog->showDialog(panel, type);
        return {dialog, panel};
    }
};

TEST_F(TipBaseLayerTest, TheMaskCoversTheWindowAndDarkensTo120OverHalfASecond)
{
    eng::Layer* board = runStandIn();
    TipBaseLayer* dialog = TipBaseLayer::create();
    board->addChild(dialog, 999);
    EXPECT_EQ(dialog->getContentSize(), eng::Director::getInstance().getWinSize());
    EXPECT_EQ(dialog->getColor(), eng::Color3B(10, 10, 10));
    EXPECT_EQ(dialog->getOpacity(), 0);
    tickSeconds(0.25f);
    // Halfway through a linear fade of 0.5 s the opacity is 120 * 0.25 / 0.5 = 60; the tolerance
    // of 2 absorbs frame steps and rounding.
    EXPECT_NEAR(dialog->getOpacity(), 60, 2);
    tickSeconds(0.25f);
    EXPECT_EQ(dialog->getOpacity(), 120);
}

TEST_F(TipBaseLayerTest, NoTouchGetsPastTheMaskWhileItFadesInStaysOrFadesOut)
{
    eng::Layer* board = runStandIn();
    Framed framed = addFramed(board, ACTION_SLIDE);
    eng::RefPtr<TipBaseLayer> keep(framed.dialog);
    // The window is 640 by 960 and the open panel covers x from 60 to 580. So the second point
    // lies on the panel and the other four beside it, where just the mask can take the touch.
    const std::vector<eng::Vec2> points = {{1, 1}, {320, 480}, {639, 959}, {20, 900}, {600, 30}};
    auto tapEverywhere = [&] {
        for (const eng::Vec2& p : points) tap(p);
    };

    tapEverywhere();  // the mask is still fading in
    tickSeconds(0.6f);
    tapEverywhere();  // open
    framed.dialog->closeDialog({});
    tickFrames(3);
    tapEverywhere();  // fading out, content sliding away
    EXPECT_EQ(touchesReachingBoard(), 0);

    tickSeconds(0.6f);
    ASSERT_EQ(framed.dialog->getParent(), nullptr) << "closed and gone";
    // A control for the zero above: the same kind of tap is counted once nothing covers the board,
    // so the earlier zero means swallowed touches and not a counter that stands still.
    tap({320, 480});
    EXPECT_EQ(touchesReachingBoard(), 1) << "once the dialog is gone the board is touched again";
}

TEST_F(TipBaseLayerTest, TheDialogsButtonsAreTouchedAboveTheMask)
{
    eng::Layer* board = runStandIn();
    GameOverDialog* dialog = GameOverDialog::create(5);
    ASSERT_NE(dialog, nullptr);
    board->addChild(dialog, 999);
    tickSeconds(0.6f);
    audio->clearStartedEffects();
    // Had the mask taken the tap before the button, the first count below would be 0. Clicking
    // also starts the exit, hence the close sound in the second.
    tapButton(button(dialog, "Button_Video"));
    EXPECT_EQ(count("sounds/uibutton.mp3"), 1) << "the replay button was clicked";
    EXPECT_EQ(count(kCloseSound), 1) << "and the dialog started to close";
    EXPECT_EQ(touchesReachingBoard(), 0);
}

TEST_F(TipBaseLayerTest, ClosingWithAnEmptyListenerSkipsTheOneSetBefore)
{
    eng::Layer* board = runStandIn();
    Framed framed = addFramed(board, ACTION_SLIDE);
    eng::RefPtr<TipBaseLayer> keep(framed.dialog);
    int earlier = 0;
    framed.dialog->setCloseListener([&earlier] { ++earlier; });
    tickSeconds(0.6f);
    // An empty listener is still an answer: it replaces the one from setCloseListener instead of
    // falling back to it.
    framed.dialog->closeDialog({});
    tickSeconds(1.0f);
    EXPECT_EQ(earlier, 0);
    EXPECT_EQ(framed.dialog->getParent(), nullptr);
}

TEST_F(TipBaseLayerTest, TheListenerRunsOnceWhenTheExitEndsWhileTheDialogIsStillOnItsParent)
{
    struct Case {
        ActionType type;
        float exitSeconds;
    };
    for (const Case& c : {Case{ACTION_SLIDE, 0.5f}, Case{ACTION_FADE, 0.3f}}) {
        SCOPED_TRACE(c.type);
        eng::Layer* board = runStandIn();
        Framed framed = addFramed(board, c.type);
        tickSeconds(0.6f);
        int runs = 0;
        bool onParentWhileRunning = false;
        TipBaseLayer* dialog = framed.dialog;
        // The parent is noted inside the listener, the last moment the dialog can be asked: right
        // after it the board drops the dialog and the raw pointer may dangle.
        dialog->closeDialog([&] {
            ++runs;
            onParentWhileRunning = dialog->getParent() == board;
        });
        // Stops just short of the end, then steps up to it: 0.45 s and 0.05 s for the slide, 0.25
        // s and 0.05 s for the fade.
        tickSeconds(c.exitSeconds - 0.05f);
        EXPECT_EQ(runs, 0) << "not before the exit animation has ended";
        tickSeconds(0.05f);
        EXPECT_EQ(runs, 1);
        EXPECT_TRUE(onParentWhileRunning);
        EXPECT_TRUE(board->getChildren().empty()) << "removed right after the listener";
        tickSeconds(1.0f);
        EXPECT_EQ(runs, 1);
        eng::Director::getInstance().shutdown();
    }
}

TEST_F(TipBaseLayerTest, SlidingInFromTheLeftAndOutToTheRightWithSoundsOnlyWhenEffectsAreOn)
{
    for (bool effectsOn : {true, false}) {
        SCOPED_TRACE(effectsOn ? "effects on" : "effects off");
        effectsOn ? GameSoundManager::effectTurnOn() : GameSoundManager::effectTurnOff();
        audio->clearStartedEffects();
        eng::Layer* board = runStandIn();
        Framed framed = addFramed(board, ACTION_SLIDE);
        // Half the panel (520) plus half the window (640): just off screen on the left.
        EXPECT_FLOAT_EQ(framed.panel->getPositionX(), 320 - 580);
        EXPECT_EQ(count(kShowSound), effectsOn ? 1 : 0);
        tickSeconds(0.5f);
        EXPECT_FLOAT_EQ(framed.panel->getPositionX(), 320);
        EXPECT_FLOAT_EQ(framed.panel->getPositionY(), 480);

        framed.dialog->closeDialog({});
        EXPECT_EQ(count(kCloseSound), effectsOn ? 1 : 0);
        tickSeconds(0.25f);
        EXPECT_NE(framed.panel->getPositionX(), 320) << "moving";
        // Taken before the second half of the slide, since removing the dialog at its end would
        // otherwise release the panel whose position is checked next.
        eng::RefPtr<eng::Sprite> panel(framed.panel);
        tickSeconds(0.25f);
        // The mirror of the start: at x = 900 the panel's left edge is 900 - 260 = 640, the right
        // border of the window. At the start its right edge was at -260 + 260 = 0.
        EXPECT_FLOAT_EQ(panel->getPositionX(), 320 + 580);
        EXPECT_FLOAT_EQ(panel->getPositionY(), 480);
        eng::Director::getInstance().shutdown();
    }
}

TEST_F(TipBaseLayerTest, FadingUpFromFiftyBelowTheCentreAndAwayAboveIt)
{
    eng::Layer* board = runStandIn();
    Framed framed = addFramed(board, ACTION_FADE);
    // Checked without a tick: showDialog puts the panel into its start state itself, so no frame
    // shows it at full opacity in its resting place.
    EXPECT_EQ(framed.panel->getOpacity(), 0);
    EXPECT_FLOAT_EQ(framed.panel->getPositionY(), 430);
    tickSeconds(0.3f);
    EXPECT_EQ(framed.panel->getOpacity(), 255);
    EXPECT_FLOAT_EQ(framed.panel->getPositionY(), 480);
    EXPECT_TRUE(sounds().empty()) << "fading is silent";

    eng::RefPtr<eng::Sprite> panel(framed.panel);
    framed.dialog->closeDialog({});
    tickSeconds(0.3f);
    EXPECT_EQ(panel->getOpacity(), 0);
    EXPECT_FLOAT_EQ(panel->getPositionY(), 530);
    EXPECT_TRUE(sounds().empty());
}

TEST_F(TipBaseLayerTest, ClosingDuringTheSlideInLeavesFromWhereTheContentIs)
{
    eng::Layer* board = runStandIn();
    Framed framed = addFramed(board, ACTION_SLIDE);
    eng::RefPtr<TipBaseLayer> keep(framed.dialog);
    tickSeconds(0.2f);
    // Read rather than computed, so the test does not depend on the curve of the slide. From there
    // the exit travels the full 580, so it ends at x + 580 and not at 900; with x = -60, for
    // example, at 520.
    const float x = framed.panel->getPositionX();
    eng::RefPtr<eng::Sprite> panel(framed.panel);
    framed.dialog->closeDialog({});
    tickSeconds(0.5f);
    EXPECT_FLOAT_EQ(panel->getPositionX(), x + 580) << "the entrance no longer pulls it back";
    EXPECT_EQ(framed.dialog->getParent(), nullptr);
}

TEST_F(TipBaseLayerTest, ADialogWithoutContentStillClosesAndRunsItsListener)
{
    eng::Layer* board = runStandIn();
    TipBaseLayer* dialog = TipBaseLayer::create();
    board->addChild(dialog, 999);
    int runs = 0;
    dialog->closeDialog([&runs] { ++runs; });
    tickSeconds(0.5f);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(board->getChildren().empty()) << "no mask is left behind to swallow touches";
}

TEST_F(TipBaseLayerTest, FadeOutRemovesTheMaskWithoutTheListener)
{
    eng::Layer* board = runStandIn();
    TipBaseLayer* dialog = TipBaseLayer::create();
    board->addChild(dialog, 999);
    int runs = 0;
    dialog->setCloseListener([&runs] { ++runs; });
    tickSeconds(0.5f);
    dialog->fadeOut();
    // Half of the 0.3 s fade: the mask is lighter but still on the board. The second half removes
    // it, after which the dialog pointer is not used again.
    tickSeconds(0.15f);
    EXPECT_LT(dialog->getOpacity(), 120);
    EXPECT_EQ(dialog->getParent(), board);
    tickSeconds(0.15f);
    EXPECT_TRUE(board->getChildren().empty());
    EXPECT_EQ(runs, 0);
}

TEST_F(TipBaseLayerTest, TheFirstCloseWinsAndAClosingDialogTakesNoTaps)
{
    // What the player (or the game) does around the first close of an open dialog.
    struct Moves {
        eng::ui::Button* button;  // on the dialog's panel; counts its clicks
        TipBaseLayer* dialog;
        // A pointer, because the counter lives in the loop below and is new for each case. It
        // counts both a second close listener and clicks on the late button.
        int* secondListenerRuns;
    };
    using Move = std::function<void(const Moves&)>;
    // Worked out at the moment of the touch, since the button moves with the sliding panel; a
    // point taken earlier could miss it and the case would pass without testing anything.
    auto centreOf = [](eng::Node* node) {
        const eng::Size& size = node->getContentSize();
        return node->convertToWorldSpace(eng::Vec2(size.width * 0.5f, size.height * 0.5f));
    };
    struct Case {
        const char* name;
        Move beforeTheClose;
        Move afterTheClose;
    };
    const Move nothing = [](const Moves&) {};
    const std::vector<Case> cases = {
        {"closed again", nothing,
         [](const Moves& m) {
             int* runs = m.secondListenerRuns;
             m.dialog->closeDialog([runs] { ++*runs; });
         }},
        {"faded out", nothing, [](const Moves& m) { m.dialog->fadeOut(); }},
        {"its button tapped during the slide-out", nothing,
         [this, centreOf](const Moves& m) {
             tickFrames(6);
             tap(centreOf(m.button));
         }},
        {"its button pressed before the close and released after it",
         [this, centreOf](const Moves& m) { touch(Phase::Began, centreOf(m.button)); },
         [this, centreOf](const Moves& m) {
             // The release goes to where the button is two frames later, so a missing click cannot
             // be put down to letting go beside it.
             tickFrames(2);
             touch(Phase::Ended, centreOf(m.button));
         }},
        {"a button added by a screen after the close began, then tapped", nothing,
         [this, centreOf](const Moves& m) {
             eng::ui::Button* late = eng::ui::Button::create("asset/ui_free_1.png");
             int* runs = m.secondListenerRuns;
             late->addClickEventListener([runs](eng::Ref*) { ++*runs; });
             late->setPosition(320, 200);
             // Added to the dialog itself and not to the panel, so it stays at (320, 200) while
             // the panel slides. Turning off the buttons present when the close began would not be
             // enough to stop this one.
             m.dialog->addChild(late, 5);
             tickFrames(1);
             tap(centreOf(late));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Layer* board = runStandIn();
        Framed framed = addFramed(board, ACTION_SLIDE);
        eng::ui::Button* button = eng::ui::Button::create("asset/ui_free_1.png");
        ASSERT_NE(button, nullptr);
        int clicks = 0;
        button->addClickEventListener([&clicks](eng::Ref*) { ++clicks; });
        button->setPosition(framed.panel->getContentSize().width * 0.5f, framed.panel->getContentSize().height * 0.5f);
        framed.panel->addChild(button);
        tickSeconds(0.6f);
        audio->clearStartedEffects();

        int firstListenerRuns = 0;
        int secondListenerRuns = 0;
        const Moves moves{button, framed.dialog, &secondListenerRuns};
        c.beforeTheClose(moves);
        framed.dialog->closeDialog([&firstListenerRuns] { ++firstListenerRuns; });
        // Already true before a frame has passed, so the moves that follow meet a dialog that is
        // closing.
        EXPECT_TRUE(framed.dialog->isClosing());
        c.afterTheClose(moves);
        tickSeconds(0.6f);

        EXPECT_EQ(firstListenerRuns, 1) << "the first close finished";
        EXPECT_EQ(secondListenerRuns, 0) << "no second way out";
        EXPECT_EQ(clicks, 0);
        EXPECT_EQ(count(kCloseSound), 1);
        EXPECT_TRUE(board->getChildren().empty());
        EXPECT_EQ(touchesReachingBoard(), 0) << "the closing mask still swallowed every touch";
        eng::Director::getInstance().shutdown();
    }
}

} // namespace
