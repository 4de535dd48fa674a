#include "dialogs/BackKey.hpp"

#include "dialogs/GameDefaultBg.hpp"
#include "dialogs/TipBaseLayer.hpp"

namespace BackKey {

namespace {
bool isScreen(const eng::Node* node)
{
    return dynamic_cast<const TipBaseLayer*>(node) || dynamic_cast<const GameDefaultBg*>(node);
}
} // namespace

eng::Node* topMostScreenIn(eng::Node* parent)
{
    if (!parent) return nullptr;
    const std::vector<eng::Node*>& children = parent->getChildrenInDrawingOrder();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        // A screen below its parent's own drawing is part of it (the backdrop a full-window
        // screen lays under itself), not a screen over it.
        if (!isScreen(*it) || (isScreen(parent) && (*it)->getLocalZOrder() < 0)) continue;
        eng::Node* inner = topMostScreenIn(*it);
        return inner ? inner : *it;
    }
    return nullptr;
}

bool giveToScreenOver(eng::Node* parent)
{
    eng::Node* screen = topMostScreenIn(parent);
    if (!screen) return false;
    if (auto* dialog = dynamic_cast<TipBaseLayer*>(screen)) dialog->backKey();
    return true;
}

} // namespace BackKey
