#pragma once

#include "dialogs/TipBaseLayer.hpp"

#include <vector>

class CubeGroup;

namespace eng {
class Sprite;
}

// The switch prop's choice: the other shapes of a piece's family side by side on one
// background, drawn in the piece's kind. A tap on one tells the board which type the piece
// becomes (and the dialog is gone at once); a tap anywhere else, or the back key, slides the
// dialog out and then tells the board it was dismissed. The board adds it at z-order 999.
//
// The candidates are nodes of the dialog's tree; the dialog keeps pointers to them only.
class GameTypeSelectDialog : public TipBaseLayer {
public:
    // A dialog for a piece of that shape type and kind (autoreleased), or null when the frame
    // cannot be made. Its content is built when it enters the scene.
    static GameTypeSelectDialog* create(int type, int kind);

    using TipBaseLayer::init;
    // The frame, and the type and kind to offer the family of.
    virtual bool init(int type, int kind);

    // Plays the dialog's sound and slides in the background "asset/select_type.png" with one
    // slot (tag 200 + j, a clear colour layer) per other shape of the family, in the
    // configuration's order, each holding its candidate piece.
    void onEnter() override;
    // Removes every child with cleanup.
    void onExit() override;

    // The first slot holding the touch (its border counts as inside) chooses; a touch outside
    // every slot dismisses. Touches while the dialog slides in, and after a dismissal has
    // started, are ignored; every touch is consumed.
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    // The back key dismisses the dialog as a tap outside it does (the switch stays armed).
    void onBackKey() override;

    // The candidate pieces in display order (empty until the dialog has entered).
    const std::vector<CubeGroup*>& getCandidates() const { return m_candidates; }
    // The background sprite, parent of the slots (null until the dialog has entered).
    eng::Sprite* getBackground() const { return m_background; }
    int getKind() const { return m_kind; }
    int getType() const { return m_type; }

private:
    // Slides the dialog out, then tells the board that no type was chosen.
    void dismiss();

    std::vector<CubeGroup*> m_candidates;
    int m_kind = 0;
    int m_type = 0;
    eng::Sprite* m_background = nullptr;
    bool m_dismissing = false;
};
