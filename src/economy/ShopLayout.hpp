#pragma once

#include <string>

namespace eng {
class LabelBMFont;
class Node;
class Sprite;
} // namespace eng

// Lookups and texts the shop and theme screens share when they fill their layouts, and the
// pause their rows take after a purchase.
namespace ShopLayout {

// A row has just sold something: for 0.3 s the buttons under `row` take no tap, so the second
// tap of a quick double tap is neither a second purchase nor a press of the button that took
// the bought one's place. A tap after that is handled as usual.
void holdTapsAfterPurchase(eng::Node* row);

// The bitmap-font label or sprite of that name anywhere under `root`, or null.
eng::LabelBMFont* findLabel(eng::Node* root, const std::string& name);
eng::Sprite* findSprite(eng::Node* root, const std::string& name);
// Shows `text` in the named label, if there is one.
void setText(eng::Node* root, const std::string& name, const std::string& text);
// Numbers as the screens show them: "%d", "+%d" and "$%.2f".
std::string decimal(int value);
std::string plusDecimal(int value);
std::string dollars(float amount);

} // namespace ShopLayout
