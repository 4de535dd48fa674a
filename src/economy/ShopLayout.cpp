/*
 * Finds named nodes in a loaded layout, formats numbers for them, and blocks a row's input briefly
 * after a sale. The lookups give null for a missing node, a node of another type or a null root,
 * so callers can chain them unchecked.
 */
#include "economy/ShopLayout.hpp"

#include "engine/actions/CompositeActions.hpp"
#include "engine/actions/InstantActions.hpp"
#include "engine/actions/IntervalActions.hpp"
#include "engine/scene/LabelBMFont.hpp"
#include "engine/scene/Sprite.hpp"

#include <cstdio>

namespace ShopLayout {

namespace {
constexpr float kPurchaseSettleSeconds = 0.3f;
} // namespace

void holdTapsAfterPurchase(eng::Node* row)
{
    if (!row) return;
    row->setInputBlockedBelow(true);
    // The row runs the timer itself, so the unblocking is tied to the row's own life.
    row->runAction(eng::Sequence::create({eng::DelayTime::create(kPurchaseSettleSeconds),
                                          eng::CallFunc::create([row] { row->setInputBlockedBelow(false); })}));
}

eng::LabelBMFont* findLabel(eng::Node* root, const std::string& name)
{
    return root ? dynamic_cast<eng::LabelBMFont*>(root->findDescendantByName(name)) : nullptr;
}

eng::Sprite* findSprite(eng::Node* root, const std::string& name)
{
    return root ? dynamic_cast<eng::Sprite*>(root->findDescendantByName(name)) : nullptr;
}

void setText(eng::Node* root, const std::string& name, const std::string& text)
{
    if (eng::LabelBMFont* label = findLabel(root, name)) label->setString(text);
}

std::string decimal(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

std::string plusDecimal(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "+%d", value);
    return text;
}

std::string dollars(float amount)
{
    // The largest float has 39 digits before the point; with sign, "$", decimals and terminator
    // that makes 45 characters.
    char text[48];
    std::snprintf(text, sizeof text, "$%.2f", static_cast<double>(amount));
    return text;
}

} // namespace ShopLayout
