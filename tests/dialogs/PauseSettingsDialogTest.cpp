// The pause and settings dialogs: the switches (pictures, volumes, stored values, the click
// heard only while effects are on), the buttons each dialog offers, and where they lead.
#include "DialogFixture.hpp"

#include "board/GameLayer.hpp"
#include "data/GameConfig.hpp"
#include "dialogs/GamePauseLayer.hpp"
#include "dialogs/GameSettingLayer.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Layer.hpp"
#include "engine/ui/Button.hpp"
#include "services/GameSoundManager.hpp"

#include <functional>
#include <string>
#include <vector>

namespace {

using testing_support::DialogFixture;
using testing_support::tickFrames;
using testing_support::tickSeconds;

// Expected sound lists are compared whole and in order, so one extra or missing click fails a
// test.
const char* const kClick = "sounds/uibutton.mp3";

// One dialog kind with the pictures its switches show.
struct SwitchDialog {
    const char* name;
    std::function<TipBaseLayer*()> create;
    const char* musicOn;
    const char* musicOff;
    const char* effectOn;
    const char* effectOff;
};

// The order matters: tests that need one particular dialog take index 0 for pause and 1 for
// settings. In the pause entry the music switch shows the sound_icon pictures and the effect
// switch the music_icon ones.
const std::vector<SwitchDialog> kSwitchDialogs = {
    {"pause", [] { return GamePauseLayer::create(); }, "asset/1/UI/sound_icon.png", "asset/1/UI/sound_icon_close.png",
     "asset/1/UI/music_icon.png", "asset/1/UI/music_icon_close.png"},
    {"settings", [] { return GameSettingLayer::create(); }, "asset/ui_yl_1.png", "asset/ui_yl_2.png",
     "asset/ui_sy_1.png", "asset/ui_sy_2.png"},
};

class PauseSettingsDialogTest : public DialogFixture {
protected:
    TipBaseLayer* open(const SwitchDialog& kind)
    {
        eng::Layer* board = runStandIn();
        TipBaseLayer* dialog = kind.create();
        EXPECT_NE(dialog, nullptr);
        if (dialog) board->addChild(dialog, 999, 108);
        tickSeconds(0.6f);
        audio->clearStartedEffects();
        return dialog;
    }
    static GameConfig& config() { return *GameConfig::getInstance(); }
    // The picture a button shows in every state, or "(mixed)" when they differ.
    static std::string picture(eng::ui::Button* b)
    {
        // The bracketed texts match no picture file, so a missing button or differing states show
        // up as a readable mismatch in the caller's comparison.
        if (!b) return "(no button)";
        bool same = b->getPressedFile() == b->getNormalFile() && b->getDisabledFile() == b->getNormalFile();
        return same ? b->getNormalFile() : "(mixed)";
    }
    // For tests that need a running game behind the dialog, such as a new deal or the paused
    // state. The instance is fetched after the scene has been started, and callers check it for
    // null.
    GameLayer* enterBoard()
    {
        eng::Director::getInstance().runWithScene(GameLayer::createScene());
        return GameLayer::getInstance();
    }
};

TEST_F(PauseSettingsDialogTest, MusicStoredOffAndEffectMissingShowMusicOffAndEffectOn)
{
    for (const SwitchDialog& kind : kSwitchDialogs) {
        SCOPED_TRACE(kind.name);
        // Just the music value is written; the effect value is left unset, so the dialog has to
        // fall back to showing effects as on.
        config().setGameUserDefaultBoolForKey("_music", false);
        TipBaseLayer* dialog = open(kind);
        EXPECT_EQ(picture(button(dialog, "Button_Music")), kind.musicOff);
        EXPECT_EQ(picture(button(dialog, "Button_Effect")), kind.effectOn);
        // Ends the scene so that the next dialog kind starts on a fresh one.
        eng::Director::getInstance().shutdown();
    }
}

TEST_F(PauseSettingsDialogTest, PressingASwitchTwiceBringsBackPictureVolumeAndStoredValue)
{
    struct Switch {
        const char* button;
        const char* key;
        std::function<float()> volume;
    };
    // The volumes are functions so that each call reads the current level: before the first tap,
    // after it and after the second.
    const std::vector<Switch> switches = {
        {"Button_Music", "_music", [this] { return audio->getBackgroundMusicVolume(); }},
        {"Button_Effect", "_effect", [this] { return audio->getEffectsVolume(); }},
    };
    for (const SwitchDialog& kind : kSwitchDialogs) {
        for (const Switch& s : switches) {
            SCOPED_TRACE(std::string(kind.name) + " " + s.button);
            // Both are turned on first, so the first tap below turns the switch off whatever the
            // previous pass left behind.
            GameSoundManager::musicTurnOn();
            GameSoundManager::effectTurnOn();
            TipBaseLayer* dialog = open(kind);
            eng::ui::Button* sw = button(dialog, s.button);
            ASSERT_NE(sw, nullptr);
            const std::string firstPicture = picture(sw);
            const float firstVolume = s.volume();

            tapButton(sw);
            EXPECT_NE(picture(sw), firstPicture);
            EXPECT_EQ(s.volume(), 0.0f);
            // The default passed is the opposite of the expected value. With true as the default,
            // a false result proves that the tap really stored false; the check after the second
            // tap does the same the other way round.
            EXPECT_FALSE(config().getGameUserDefaultBoolForKey(s.key, true));

            tapButton(sw);
            EXPECT_EQ(picture(sw), firstPicture);
            EXPECT_EQ(s.volume(), firstVolume);
            EXPECT_TRUE(config().getGameUserDefaultBoolForKey(s.key, false));
            EXPECT_EQ(dialog->getParent() != nullptr, true) << "a switch leaves the dialog open";
            eng::Director::getInstance().shutdown();
        }
    }
}

TEST_F(PauseSettingsDialogTest, TurningEffectsOffIsHeardAndTurningThemOnIsSilent)
{
    for (const SwitchDialog& kind : kSwitchDialogs) {
        SCOPED_TRACE(kind.name);
        GameSoundManager::effectTurnOn();
        TipBaseLayer* dialog = open(kind);
        eng::ui::Button* effect = button(dialog, "Button_Effect");
        tapButton(effect);
        // The list grows over the whole test. The first tap adds one click, played while effects
        // are still on; after the second tap the list must still hold just that one.
        EXPECT_EQ(sounds(), std::vector<std::string>{kClick}) << "off: the click before the switch";
        EXPECT_TRUE(bPauseEffect);
        tapButton(effect);
        EXPECT_EQ(sounds(), std::vector<std::string>{kClick}) << "on: no click";
        EXPECT_FALSE(bPauseEffect);
        eng::Director::getInstance().shutdown();
    }
}

TEST_F(PauseSettingsDialogTest, TheSettingsDialogShowsOnlyTheSwitchesAndTheCloseButton)
{
    // The reference keeps the dialog alive after it leaves its parent, so that getParent() can
    // still be asked at the end.
    eng::RefPtr<TipBaseLayer> dialog(open(kSwitchDialogs[1]));
    struct Widget {
        const char* name;
        bool shown;
    };
    for (const Widget& w : {Widget{"Button_Music", true}, Widget{"Button_Effect", true}, Widget{"Button_Close", true},
                            Widget{"Sprite_TitleSettings", true}, Widget{"Sprite_TitlePause", false},
                            Widget{"Button_Replay", false}, Widget{"Button_Continue", false},
                            Widget{"Button_Setting", false}}) {
        SCOPED_TRACE(w.name);
        // The hidden parts must exist too: the settings dialog hides the pause dialog's title and
        // buttons and does not drop them, so a missing node is a failure and not a pass.
        eng::Node* node = dialog->findDescendantByName(w.name);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->isVisible(), w.shown);
    }
    // The hidden replay button is still connected: a click and nothing more.
    button(dialog.get(), "Button_Replay")->simulateClick();
    EXPECT_EQ(sounds(), std::vector<std::string>{kClick});
    // A closing dialog is gone within half a second, so still having a parent after a full second
    // shows that the hidden button started no slide-out.
    tickSeconds(1.0f);
    EXPECT_NE(dialog->getParent(), nullptr);

    tapButton(button(dialog.get(), "Button_Close"));
    // The click at the front is the one from the hidden replay button. Closing adds the other two,
    // so the settings' close button has its own sound and no click.
    EXPECT_EQ(sounds(), (std::vector<std::string>{kClick, "sounds/uiclose.mp3", "sounds/pauseUIoff.mp3"}));
    tickSeconds(0.5f);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(PauseSettingsDialogTest, ThePauseDialogShowsItsOwnTitleAndEveryButton)
{
    TipBaseLayer* dialog = open(kSwitchDialogs[0]);
    EXPECT_FALSE(dialog->findDescendantByName("Sprite_TitleSettings")->isVisible());
    for (const char* name : {"Button_Music", "Button_Effect", "Button_Close", "Button_Replay", "Button_Continue",
                             "Button_Setting"}) {
        SCOPED_TRACE(name);
        eng::ui::Button* b = button(dialog, name);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->isShownOnScreen());
    }
}

TEST_F(PauseSettingsDialogTest, CloseAndContinueSlideOutAndPlayOn)
{
    // Both buttons must act alike: the dialog leaves and the same game goes on.
    for (const char* name : {"Button_Close", "Button_Continue"}) {
        SCOPED_TRACE(name);
        GameLayer* board = enterBoard();
        ASSERT_NE(board, nullptr);
        GamePauseLayer* pause = GamePauseLayer::create();
        board->addChild(pause, 999, 108);
        tickSeconds(0.6f);
        audio->clearStartedEffects();
        tapButton(button(pause, name));
        tickSeconds(0.5f);
        EXPECT_EQ(board->getChildByTag(108), nullptr);
        // An exact match also rules out blockboin.mp3, the sound that a new deal adds when replay
        // is pressed.
        EXPECT_EQ(sounds(), (std::vector<std::string>{kClick, "sounds/pauseUIoff.mp3"})) << "no new deal";
        eng::Director::getInstance().shutdown();
    }
}

TEST_F(PauseSettingsDialogTest, ReplayFromThePauseStartsANewGame)
{
    // A real board is needed here, since the proof of a new game is the deal sound that follows
    // the slide-out.
    GameLayer* board = enterBoard();
    ASSERT_NE(board, nullptr);
    GamePauseLayer* pause = GamePauseLayer::create();
    board->addChild(pause, 999, 108);
    tickSeconds(0.6f);
    audio->clearStartedEffects();
    tapButton(button(pause, "Button_Replay"));
    tickSeconds(0.5f);
    EXPECT_EQ(board->getChildByTag(108), nullptr);
    EXPECT_EQ(sounds(), (std::vector<std::string>{kClick, "sounds/pauseUIoff.mp3", "sounds/blockboin.mp3"}));
}

TEST_F(PauseSettingsDialogTest, SettingsFromThePauseOpenInItsPlaceOnceItHasSlidOut)
{
    eng::Layer* board = runStandIn();
    // Held by reference because the pause dialog is removed during the test and its parent is
    // checked afterwards.
    eng::RefPtr<GamePauseLayer> pause(GamePauseLayer::create());
    board->addChild(pause.get(), 999, 108);
    tickSeconds(0.6f);
    tapButton(button(pause.get(), "Button_Setting"));
    tickSeconds(0.45f);
    // The one child at 0.45 seconds is still the pause dialog; at 0.50 seconds it is the settings
    // dialog. The count stays at one in both samples, so the two do not overlap.
    EXPECT_EQ(board->getChildrenCount(), 1u) << "not before the pause dialog has left";
    tickSeconds(0.05f);
    ASSERT_EQ(board->getChildrenCount(), 1u);
    auto* settings = dynamic_cast<GameSettingLayer*>(board->getChildren().front());
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->getLocalZOrder(), 999);
    EXPECT_EQ(pause->getParent(), nullptr);
    tickFrames(1);
    // The new dialog has to shield the board from touches as soon as it is in place, one frame
    // later and still sliding in.
    EXPECT_EQ(touchesReachingBoard(), 0);
}

TEST_F(PauseSettingsDialogTest, ClosingTheSettingsOpenedFromThePauseBringsThePauseDialogBackWithoutASecondAdvert)
{
    struct Way {
        const char* name;
        std::function<void(GameSettingLayer*)> close;
    };
    // The back key is just pressed, without a release, so the press alone has to start the
    // closing.
    const Way ways[] = {
        {"Close", [this](GameSettingLayer* s) { tapButton(button(s, "Button_Close")); }},
        {"back key", [](GameSettingLayer*) {
             eng::Director::getInstance().getEventDispatcher().dispatchKey(eng::KeyCode::KEY_BACK, true);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        GameLayer* board = enterBoard();
        ASSERT_NE(board, nullptr);
        // Opened through the board and not added by hand, because this is the route that shows the
        // advert counted below.
        board->openPauseDialog();
        tickSeconds(0.6f);
        ASSERT_EQ(host.interstitials, 1);
        tapButton(button(board->getChildByTag(108), "Button_Setting"));
        // The pause dialog slides out, then the settings slide in and take taps once arrived.
        tickSeconds(1.1f);
        // 1.1 seconds covers up to 0.5 for the pause dialog to leave and 0.6 for the settings to
        // arrive.
        auto* settings = dynamic_cast<GameSettingLayer*>(TipBaseLayer::topMostIn(board));
        ASSERT_NE(settings, nullptr);
        way.close(settings);
        tickSeconds(0.45f);
        // The settings dialog opened this way must not carry tag 108, or this lookup would find it
        // while it is still leaving. The pause dialog is due between 0.45 and 0.55 seconds after
        // the close.
        EXPECT_EQ(board->getChildByTag(108), nullptr) << "not while the settings slide out";
        tickSeconds(0.1f);
        auto* pause = dynamic_cast<GamePauseLayer*>(board->getChildByTag(108));
        ASSERT_NE(pause, nullptr) << "the pause dialog is back";
        EXPECT_EQ(pause->getLocalZOrder(), 999);
        EXPECT_EQ(TipBaseLayer::topMostIn(board), pause) << "one dialog at a time";
        // Play stays paused across the change of dialogs and resumes once the returned pause
        // dialog is closed.
        EXPECT_TRUE(board->isPlayPaused());
        EXPECT_EQ(host.interstitials, 1) << "no second advert";
        tickSeconds(0.6f);
        tapButton(button(pause, "Button_Close"));
        tickSeconds(0.6f);
        EXPECT_EQ(TipBaseLayer::topMostIn(board), nullptr);
        EXPECT_FALSE(board->isPlayPaused());
        // The counter is not cleared by the shutdown, and the next pass again expects exactly one
        // advert after opening the pause dialog.
        host.interstitials = 0;
        eng::Director::getInstance().shutdown();
    }
}

TEST_F(PauseSettingsDialogTest, SettingsOpenedFromAMenuJustClose)
{
    eng::Layer* menu = runStandIn();
    GameSettingLayer* settings = GameSettingLayer::create();
    // Added directly, with no pause dialog before it, so closing has nothing to bring back: the
    // menu must end with no children and no advert shown.
    menu->addChild(settings);
    tickSeconds(0.6f);
    tapButton(button(settings, "Button_Close"));
    tickSeconds(0.6f);
    EXPECT_EQ(menu->getChildrenCount(), 0u);
    EXPECT_EQ(host.interstitials, 0);
}

} // namespace
