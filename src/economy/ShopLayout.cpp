/*
 * Blocks input below a just-sold row for a moment; a null row is ignored.
 */
#include "economy/ShopLayout.hpp"

#include "engine/scene/Node.hpp"

namespace ShopLayout {

namespace {
constexpr float kPurchaseSettleSeconds = 0.3f;
} // namespace

void holdTapsAfterPurchase(eng::Node* row)
{
    if (row) row->holdInputBelow(kPurchaseSettleSeconds);
}

} // namespace ShopLayout
