#pragma once

#include <functional>

namespace eng {
class Node;
}

// What the start menu and the game-over menu share: the buttons both layouts carry, the
// bottom strip of hills and the back key's listener.
namespace MenuButtons {

// Registers the menu's keyboard listener: `onBack` runs when the back key is pressed, every
// other key is ignored.
void listenToBackKey(eng::Node* menu, std::function<void()> onBack);
// The "bg/bj_0_0.png" strip along the window's bottom edge, stretched to the window's width.
void addBottomStrip(eng::Node* menu);
// The stores' coin counter (CoinBar) at the layout's "Node_CoinPos", if it has one.
void addCoinBar(eng::Node* layout);
// Connects the buttons of a menu layout: "Button_Start" (a new game through the loading
// scene), "Button_Setting", "Button_Spin", "Button_Shop" and "Button_Theme" (each opens its
// screen as a child of `menu`). Every one plays the click first.
void wire(eng::Node* layout, eng::Node* menu);

} // namespace MenuButtons
