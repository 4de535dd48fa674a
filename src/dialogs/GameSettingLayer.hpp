#pragma once

#include "dialogs/TipBaseLayer.hpp"

#include <utility>

namespace eng {
class Ref;
namespace ui {
class Button;
}
} // namespace eng

// The settings dialog: the music and effect switches and a close button. Built from
// "SettingUI.csb" like the pause dialog; the pause dialog's own buttons are hidden here.
// Opened from the pause dialog (and by menus), added at the opener's z-order. Over the board
// it keeps the play paused as the pause dialog did; the back key closes it. Opened from the
// pause dialog, it leads back there when it closes (setReturnListener).
class GameSettingLayer : public TipBaseLayer {
public:
    // A new settings dialog (autoreleased), or null when its layout cannot be loaded.
    static GameSettingLayer* create();

    GameSettingLayer() = default;
    // Clears the kept switch buttons (the base removes the children).
    ~GameSettingLayer() override;

    // Builds the layout at the window centre, slides it in, connects its buttons and shows
    // the stored switch states.
    bool init() override;

    // The close click, then the dialog slides out and the return listener runs, if any.
    void closeBtnCallBack(eng::Ref* sender);
    // What closing leads to (run when the slide-out has finished, while the dialog is still in
    // its parent): the pause dialog it was opened from comes back. Empty by default.
    void setReturnListener(CloseListener listener) { m_returnListener = std::move(listener); }
    // The click and nothing else ("Button_Replay", which this dialog keeps hidden).
    void shareBtnCallBack(eng::Ref* sender);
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
    CloseListener m_returnListener;
};
