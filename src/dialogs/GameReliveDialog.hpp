#pragma once

#include "dialogs/TipBaseLayer.hpp"
#include "services/VideoRequest.hpp"

namespace eng {
class Ref;
namespace ui {
class Button;
}
} // namespace eng

// The relive offer: the score so far, a video button that asks the host for a rewarded video
// (a video watched to the end while the offer is open revives the game through the board), and
// a close button that gives the relive up. The board adds it at z-order 999 with tag 109 and
// closes it itself when the video has been watched.
class GameReliveDialog : public TipBaseLayer {
public:
    // The offer for that score (autoreleased), or null when its layout cannot be loaded.
    static GameReliveDialog* create(int score);

    GameReliveDialog();

    using TipBaseLayer::init;
    // Builds "SaveUI.csb" at the window centre, slides it in, shows the score and connects
    // "Button_Close", "Button_Video" (whose picture follows the video's state) and "Button_Pay".
    virtual bool init(int score);

    // The click; asks the host for a video if one is ready (its completion comes back to this
    // offer), otherwise nothing more.
    void videoBtnCallBack(eng::Ref* sender);
    // The close click, then the dialog slides out and the board announces the end.
    void closeBtnCallBack(eng::Ref* sender);
    // Relive for coins ("Button_Pay", showing the relive price): with enough coins, takes the
    // relive price and revives the game; with too few, takes nothing and opens the coin store
    // over the offer.
    void payBtnCallBack(eng::Ref* sender);
    // A periodic check for the video button: once a video is ready it shows the ready
    // picture and stops checking; until then it shows the not-ready picture.
    void updateVideoState(float dt);

    // The video button of the layout (a child of the dialog), or null.
    eng::ui::Button* getVideoButton() const { return m_videoButton; }

    // The key under which updateVideoState is scheduled (every 0.2 s while the offer is open).
    static const char* const kVideoStateKey;

private:
    eng::ui::Button* m_videoButton = nullptr;
    // The relive has been paid for: the offer is on its way out.
    bool m_paid = false;
    // What a watched video pays: the relive, through the board that is up then.
    VideoRequest m_videoRequest;
};
