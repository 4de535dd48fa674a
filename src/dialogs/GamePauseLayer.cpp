#include "dialogs/GamePauseLayer.hpp"

#include "dialogs/DialogLayout.hpp"
#include "dialogs/GameSettingLayer.hpp"
#include "dialogs/SoundSwitches.hpp"
#include "engine/ui/Button.hpp"
#include "flow/BoardControl.hpp"
#include "flow/SceneFlow.hpp"
#include "services/GameSoundManager.hpp"
#include "services/PlatformHelper.hpp"

namespace {

// The pause dialog's music switch shows the note pictures named "sound_icon", and its effect
// switch the speaker pictures named "music_icon".
const SoundSwitches::Pictures kMusicPictures{"asset/1/UI/sound_icon.png", "asset/1/UI/sound_icon_close.png"};
const SoundSwitches::Pictures kEffectPictures{"asset/1/UI/music_icon.png", "asset/1/UI/music_icon_close.png"};

} // namespace

GamePauseLayer* GamePauseLayer::create() { return eng::createAutoreleased<GamePauseLayer>(); }

GamePauseLayer::~GamePauseLayer()
{
    m_musicButton = nullptr;
    m_effectButton = nullptr;
}

bool GamePauseLayer::init()
{
    if (!TipBaseLayer::init()) return false;
    eng::Node* layout = DialogLayout::addCentred(this, "SettingUI.csb");
    if (!layout) return false;
    // The game under it waits until it has gone.
    setPausesPlay(true);
    // The layout carries both dialogs' titles.
    if (eng::Node* title = layout->findDescendantByName("Sprite_TitleSettings")) title->setVisible(false);

    DialogLayout::onClick(layout, "Button_Replay", [this](eng::Ref* s) { replayBtnCallBack(s); });
    DialogLayout::onClick(layout, "Button_Close", [this](eng::Ref* s) { closeBtnCallBack(s); });
    DialogLayout::onClick(layout, "Button_Music", [this](eng::Ref* s) { musicBtnCallBack(s); });
    DialogLayout::onClick(layout, "Button_Effect", [this](eng::Ref* s) { effectBtnCallBack(s); });
    DialogLayout::onClick(layout, "Button_Continue", [this](eng::Ref* s) { continueBtnCallBack(s); });
    DialogLayout::onClick(layout, "Button_Setting", [this](eng::Ref* s) { settingBtnCallBack(s); });
    DialogLayout::onClick(layout, "Button_Return", [this](eng::Ref* s) { returnBtnCallBack(s); });
    DialogLayout::onClick(layout, "Button_Theme", [this](eng::Ref* s) { themeBtnCallBack(s); });
    m_musicButton = DialogLayout::findButton(layout, "Button_Music");
    m_effectButton = DialogLayout::findButton(layout, "Button_Effect");

    setMusicBtnStatus(SoundSwitches::isMusicOn());
    setEffectBtnStatus(SoundSwitches::isEffectOn());
    return true;
}

void GamePauseLayer::onEnter()
{
    TipBaseLayer::onEnter();
    if (m_advertOnEnter) PlatformHelper::getInstance()->showInterstitial();
}

void GamePauseLayer::replayBtnCallBack(eng::Ref*)
{
    GameSoundManager::playButtonEffect();
    closeDialog([] {
        if (BoardControl* board = getRunningBoard()) board->reStart();
    });
}

void GamePauseLayer::onBackKey() { closeBtnCallBack(nullptr); }

void GamePauseLayer::closeBtnCallBack(eng::Ref*)
{
    GameSoundManager::playButtonEffect();
    closeDialog(CloseListener());
}

void GamePauseLayer::continueBtnCallBack(eng::Ref*)
{
    GameSoundManager::playButtonEffect();
    closeDialog(CloseListener());
}

void GamePauseLayer::settingBtnCallBack(eng::Ref*)
{
    GameSoundManager::playButtonEffect();
    // Runs while this dialog is still in its parent, just before it leaves.
    closeDialog([this] {
        eng::Node* parent = getParent();
        if (!parent) return;
        GameSettingLayer* settings = GameSettingLayer::create();
        if (!settings) return;
        const int z = getLocalZOrder();
        const int tag = getTag();
        // Back to where the player came from: the pause dialog again, in the settings' place
        // (they go in the same step, so one dialog is open at a time), the game still paused.
        settings->setReturnListener([settings, z, tag] {
            eng::Node* board = settings->getParent();
            if (!board) return;
            if (GamePauseLayer* pause = GamePauseLayer::create()) {
                pause->setAdvertOnEnter(false);
                board->addChild(pause, z, tag);
            }
        });
        parent->addChild(settings, z);
    });
}

void GamePauseLayer::returnBtnCallBack(eng::Ref*)
{
    if (isClosing()) return;
    GameSoundManager::playButtonEffect();
    if (BoardControl* board = getRunningBoard()) board->saveData();
    // The dialog leaves with the board; closing it also keeps a second tap (Replay, say, which
    // would throw the saved game away) from reaching its other buttons meanwhile.
    closeDialog(CloseListener());
    getSceneFlow().showStartMenu();
}

void GamePauseLayer::themeBtnCallBack(eng::Ref*)
{
    if (isClosing()) return;
    GameSoundManager::playButtonEffect();
    eng::Node* parent = getParent();
    if (!parent) return;
    // Leaving the parent drops the scene's reference while this handler still runs.
    eng::RefPtr<GamePauseLayer> keep(this);
    // The list takes the board's pause over before this dialog lets it go.
    getSceneFlow().openThemeList(parent, getLocalZOrder(), true);
    removeFromParentAndCleanup(true);
}

void GamePauseLayer::musicBtnCallBack(eng::Ref*) { SoundSwitches::toggleMusic(m_musicButton, kMusicPictures); }

void GamePauseLayer::effectBtnCallBack(eng::Ref*) { SoundSwitches::toggleEffect(m_effectButton, kEffectPictures); }

void GamePauseLayer::setMusicBtnStatus(bool on) { SoundSwitches::setPicture(m_musicButton, kMusicPictures, on); }

void GamePauseLayer::setEffectBtnStatus(bool on) { SoundSwitches::setPicture(m_effectButton, kEffectPictures, on); }
