#pragma once

#include <string>

namespace eng {
class LabelBMFont;
class Node;
class Sprite;
} // namespace eng

// Lookups and texts the shop and theme screens share when they fill their layouts.
namespace ShopLayout {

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
