#pragma once

#include "dialogs/TipBaseLayer.hpp"

namespace eng {
class Ref;
namespace ui {
class Button;
}
} // namespace eng

// The pause dialog over the board (pause button or back key): play on, start again, open the
// settings or the theme list, leave for the start menu (the game is saved), and the music and
// effect switches.
// Built from "SettingUI.csb", which it shares with the settings dialog. The board adds it at
// z-order 999 with tag 108; the board's play is paused while it is there, and the back key
// closes it. Requests an interstitial advert each time it enters the scene.
class GamePauseLayer : public TipBaseLayer {
public:
    // A new pause dialog (autoreleased), or null when its layout cannot be loaded.
    static GamePauseLayer* create();

    GamePauseLayer() = default;
    // Clears the kept switch buttons (the base removes the children).
    ~GamePauseLayer() override;

    // Builds the layout at the window centre, slides it in, connects its buttons and shows
    // the stored switch states.
    bool init() override;
    // Requests the interstitial advert, unless the dialog comes back from the settings.
    void onEnter() override;
    // A pause dialog coming back from the settings opened from it: the advert came with the
    // first one. Set before the dialog enters.
    void setAdvertOnEnter(bool shown) { m_advertOnEnter = shown; }

    // The click, then the dialog slides out and the board starts a new game.
    void replayBtnCallBack(eng::Ref* sender);
    // The click, then the dialog slides out and the game goes on as it was.
    void closeBtnCallBack(eng::Ref* sender);
    // The same as closeBtnCallBack.
    void continueBtnCallBack(eng::Ref* sender);
    // The click, then the dialog slides out and the settings dialog opens in its place (same
    // parent, same z-order). Closing the settings brings a pause dialog back in their place,
    // with no second advert.
    void settingBtnCallBack(eng::Ref* sender);
    // The click, then the board saves the game in progress and the start menu fades in. The
    // dialog slides out meanwhile and takes no more taps.
    void returnBtnCallBack(eng::Ref* sender);
    // The click, then the theme list opens over the board in this dialog's place (same parent,
    // same z-order) and this dialog goes at once, without sliding out. The game stays paused
    // while the list is open.
    void themeBtnCallBack(eng::Ref* sender);
    // The music and effect switches (stored at once, applied at once).
    void musicBtnCallBack(eng::Ref* sender);
    void effectBtnCallBack(eng::Ref* sender);
    // Show the on or off picture of the switch.
    void setMusicBtnStatus(bool on);
    void setEffectBtnStatus(bool on);

    // The switch buttons of the layout (children of the dialog), or null.
    eng::ui::Button* getMusicButton() const { return m_musicButton; }
    eng::ui::Button* getEffectButton() const { return m_effectButton; }

protected:
    // The back key closes the dialog, as its close button does.
    void onBackKey() override;

private:
    eng::ui::Button* m_musicButton = nullptr;
    eng::ui::Button* m_effectButton = nullptr;
    bool m_advertOnEnter = true;
};
