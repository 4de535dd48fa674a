#pragma once

#include "engine/ui/Widget.hpp"

namespace eng {
namespace ui {

// A widget that holds other nodes inside a rectangle of its own size: the row of a list, a
// panel of a layout file. Anchored at its bottom-left corner by default, not touch enabled
// until asked. With clipping on, its children are drawn only inside its rectangle, and
// touches outside it reach none of the widgets below it.
class Layout : public Widget {
public:
    static Layout* create();
    bool init() override;

    void setClippingEnabled(bool enabled) { m_clipping = enabled; }
    bool isClippingEnabled() const { return m_clipping; }
    // The rectangle the layout clips to, in world space: its content rectangle's bounding box.
    Rect getClippingRect() const;

    // Whether `worldPoint` lies inside the clipping rectangle of every clipping layout above
    // `node` (true when there is none): a point cut away there can neither be seen nor touched.
    static bool isPointUnclipped(const Node* node, const Vec2& worldPoint);

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    Widget* createCloneInstance() override;

private:
    bool m_clipping = false;
};

} // namespace ui
} // namespace eng
