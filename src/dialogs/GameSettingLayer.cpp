#include "dialogs/GameSettingLayer.hpp"

#include "dialogs/DialogLayout.hpp"
#include "dialogs/SoundSwitches.hpp"
#include "engine/ui/Button.hpp"
#include "services/GameSoundManager.hpp"

namespace {

const SoundSwitches::Pictures kMusicPictures{"asset/ui_yl_1.png", "asset/ui_yl_2.png"};
const SoundSwitches::Pictures kEffectPictures{"asset/ui_sy_1.png", "asset/ui_sy_2.png"};

// Widgets of the shared layout that only the pause dialog offers. "Button_Replay" stays
// connected (a click and nothing more) but is not shown: this dialog offers the switches
// and a close button only.
const char* const kPauseOnly[] = {"Sprite_TitlePause", "Button_Replay", "Button_Continue", "Button_Setting",
                                  "Button_Return", "Button_Theme"};

} // namespace

GameSettingLayer* GameSettingLayer::create() { return eng::createAutoreleased<GameSettingLayer>(); }

GameSettingLayer::~GameSettingLayer()
{
    m_musicButton = nullptr;
    m_effectButton = nullptr;
}

bool GameSettingLayer::init()
{
    if (!TipBaseLayer::init()) return false;
    eng::Node* layout = DialogLayout::addCentred(this, "SettingUI.csb");
    if (!layout) return false;
    // Opened over the board from the pause dialog, it keeps the game waiting in its place.
    setPausesPlay(true);
    for (const char* name : kPauseOnly) {
        if (eng::Node* node = layout->findDescendantByName(name)) node->setVisible(false);
    }
    // With the pause buttons gone the switches take the middle of the panel, as the marker says.
    eng::Node* switches = layout->findDescendantByName("Node_Switches");
    eng::Node* marker = layout->findDescendantByName("Node_SettingsPos");
    if (switches && marker) {
        switches->setPosition(marker->getPosition());
        switches->setScale(marker->getScaleX(), marker->getScaleY());
    }

    DialogLayout::onClick(layout, "Button_Replay", [this](eng::Ref* s) { shareBtnCallBack(s); });
    DialogLayout::onClick(layout, "Button_Close", [this](eng::Ref* s) { closeBtnCallBack(s); });
    DialogLayout::onClick(layout, "Button_Music", [this](eng::Ref* s) { musicBtnCallBack(s); });
    DialogLayout::onClick(layout, "Button_Effect", [this](eng::Ref* s) { effectBtnCallBack(s); });
    m_musicButton = DialogLayout::findButton(layout, "Button_Music");
    m_effectButton = DialogLayout::findButton(layout, "Button_Effect");

    setMusicBtnStatus(SoundSwitches::isMusicOn());
    setEffectBtnStatus(SoundSwitches::isEffectOn());
    return true;
}

void GameSettingLayer::onBackKey() { closeBtnCallBack(nullptr); }

void GameSettingLayer::closeBtnCallBack(eng::Ref*)
{
    GameSoundManager::playCloseEffect();
    closeDialog(m_returnListener);
}

void GameSettingLayer::shareBtnCallBack(eng::Ref*) { GameSoundManager::playButtonEffect(); }

void GameSettingLayer::musicBtnCallBack(eng::Ref*) { SoundSwitches::toggleMusic(m_musicButton, kMusicPictures); }

void GameSettingLayer::effectBtnCallBack(eng::Ref*) { SoundSwitches::toggleEffect(m_effectButton, kEffectPictures); }

void GameSettingLayer::setMusicBtnStatus(bool on) { SoundSwitches::setPicture(m_musicButton, kMusicPictures, on); }

void GameSettingLayer::setEffectBtnStatus(bool on) { SoundSwitches::setPicture(m_effectButton, kEffectPictures, on); }
