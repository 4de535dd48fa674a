#pragma once

#include <functional>
#include <string>

namespace eng {
class LabelBMFont;
class Node;
class Ref;
class Sprite;
namespace ui {
class Button;
}
} // namespace eng

class TipBaseLayer;

// Helpers the screens share to build their panels from layout files and fill them in: the
// dialogs, the stores and the board.
namespace DialogLayout {

// Loads the layout, centres it on the window (anchor 0.5, 0.5) and adds it to `parent`. Null
// when the layout cannot be loaded.
eng::Node* addCentredLayout(eng::Node* parent, const std::string& layoutFile);
// addCentredLayout on the dialog, then slides the layout in.
eng::Node* addCentred(TipBaseLayer* dialog, const std::string& layoutFile);
// The button of that name anywhere in the layout, or null.
eng::ui::Button* findButton(eng::Node* layout, const std::string& name);
// Connects the click of the named button, if the layout has it.
void onClick(eng::Node* layout, const std::string& name, std::function<void(eng::Ref*)> handler);
// The bitmap-font label or sprite of that name anywhere under `root`, or null.
eng::LabelBMFont* findLabel(eng::Node* root, const std::string& name);
eng::Sprite* findSprite(eng::Node* root, const std::string& name);
// Shows `text` in the named label, if there is one.
void setText(eng::Node* root, const std::string& name, const std::string& text);
// Writes the score (decimal) into the bitmap-font label of that name, if the layout has one.
void setScore(eng::Node* layout, const std::string& labelName, int score);

// Numbers as the screens show them: "%d" (plain decimal, no separators), "+%d" and "$%.2f".
std::string decimal(int value);
std::string plusDecimal(int value);
std::string dollars(float amount);

} // namespace DialogLayout
