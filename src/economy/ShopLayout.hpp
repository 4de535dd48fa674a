#pragma once

namespace eng {
class Node;
}

// What the rows of the shop and the theme list share after a sale.
namespace ShopLayout {

// A row has just sold something: for 0.3 s the buttons under `row` take no tap, so the second
// tap of a quick double tap is neither a second purchase nor a press of the button that took
// the bought one's place. A tap after that is handled as usual.
void holdTapsAfterPurchase(eng::Node* row);

} // namespace ShopLayout
