#pragma once

namespace eng {
class Node;
}

// Where the back key goes while screens are open over a scene's layer. The screens are the
// dialogs (TipBaseLayer) and the full-window screens on the shared backdrop (GameDefaultBg:
// the theme list, the lucky spin); the top-most one takes the key and nothing under it does,
// so the key never opens one screen over another. A full-window screen listens for the key
// itself (drawn above the layer, it hears the key first and keeps it); the layer only keeps
// its hands off while one is open.
namespace BackKey {

// The screen drawn last among `parent`'s children, or the top-most of the screens it holds in
// turn (a screen's own backdrop, drawn below it, is not one); null when no screen is open over
// `parent`.
eng::Node* topMostScreenIn(eng::Node* parent);
// Hands the back key to that screen when it is a dialog (each decides what it does: the pause
// and settings dialogs close, the end-of-game dialogs ignore it) and answers true whenever a
// screen is open; false when none is.
bool giveToScreenOver(eng::Node* parent);

} // namespace BackKey
