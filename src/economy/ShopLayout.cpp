#include "economy/ShopLayout.hpp"

#include "engine/actions/CompositeActions.hpp"
#include "engine/actions/InstantActions.hpp"
#include "engine/actions/IntervalActions.hpp"
#include "engine/scene/Node.hpp"

namespace ShopLayout {

namespace {
constexpr float kPurchaseSettleSeconds = 0.3f;
} // namespace

void holdTapsAfterPurchase(eng::Node* row)
{
    if (!row) return;
    row->setInputBlockedBelow(true);
    row->runAction(eng::Sequence::create({eng::DelayTime::create(kPurchaseSettleSeconds),
                                          eng::CallFunc::create([row] { row->setInputBlockedBelow(false); })}));
}

} // namespace ShopLayout
