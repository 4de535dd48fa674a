#pragma once

#include <functional>
#include <string>

namespace eng {
class Node;
class Ref;
namespace ui {
class Button;
}
} // namespace eng

class TipBaseLayer;

// Helpers the dialogs share to build their panel from a layout file.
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
// Writes the score ("%d") into the bitmap-font label of that name, if the layout has one.
void setScore(eng::Node* layout, const std::string& labelName, int score);
// The score as the dialogs show it: plain decimal, no separators.
std::string formatScore(int score);

} // namespace DialogLayout
