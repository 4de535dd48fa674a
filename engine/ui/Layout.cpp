/*
 * Clips a subtree to the layout's own rectangle, for drawing through the renderer's clip stack and
 * for touches through isPointUnclipped. Both use the bounding box in world space, so a rotated
 * layout clips to an upright rectangle around it.
 */
#include "engine/ui/Layout.hpp"

#include "engine/render/Renderer.hpp"


namespace eng::ui {


Layout* Layout::create() { return createAutoreleased<Layout>(); }

bool Layout::init()
{
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2::ZERO);
    return true;
}

Widget* Layout::createCloneInstance() { return Layout::create(); }

Rect Layout::getClippingRect() const { return getNodeToWorldTransform().applyToRect(Rect(0, 0, getContentSize().width, getContentSize().height)); }

bool Layout::isPointUnclipped(const Node* node, const Vec2& worldPoint)
{
    // The walk starts at the parent, so a node's own clipping never counts against it.
    for (const Node* above = node ? node->getParent() : nullptr; above; above = above->getParent()) {
        auto* layout = dynamic_cast<const Layout*>(above);
        if (layout && layout->m_clipping && !layout->getClippingRect().containsPoint(worldPoint)) return false;
    }
    return true;
}

void Layout::visit(Renderer& renderer, const AffineTransform& parentToWorld)
{
    if (!m_clipping) {
        Widget::visit(renderer, parentToWorld);
        return;
    }
    // An invisible layout leaves before pushClip, which keeps each push paired with the popClip
    // below.
    if (!isVisible()) return;
    renderer.pushClip(parentToWorld.concat(getNodeToParentTransform()).applyToRect(Rect(0, 0, getContentSize().width, getContentSize().height)));
    Widget::visit(renderer, parentToWorld);
    renderer.popClip();
}

} // namespace eng::ui
