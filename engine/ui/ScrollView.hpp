#pragma once

#include "engine/ui/Layout.hpp"

#include <utility>
#include <vector>

namespace eng {
namespace ui {

// A window onto content larger than itself, scrolled along one axis by the finger.
//
// The content lives in the inner container (a child the view owns), at least as large as the
// view, which the view moves. What lies outside the view's rectangle is neither drawn nor
// touched (the view clips), and a child of the inner container whose own rectangle lies wholly
// outside it is not even visited when drawing.
//
// Touches: a touch that begins on the view or on any widget inside it is followed. Once the
// finger has moved more than kDragThreshold points from where it went down, and there is
// something to scroll, the view takes the touch over: the widget under the finger is released
// without a click and the content follows the finger. Let go while moving, the content glides
// on and slows down; at either end it stops. A finger that lands while the content glides
// stops it, and that touch presses nothing. One finger scrolls at a time: while one is followed,
// another is not.
class ScrollView : public Layout {
public:
    enum class Direction { VERTICAL, HORIZONTAL };

    // How far (design points, in the view's space) a finger moves before the view scrolls.
    static constexpr float kDragThreshold = 10.0f;
    // A glide slows down exponentially: its speed after t seconds is the speed at release times e^(-k t).
    static constexpr float kGlideDecay = 3.0f;
    // Glides start above this speed and end below it (points per second).
    static constexpr float kGlideMinSpeed = 40.0f;
    static constexpr float kGlideMaxSpeed = 5000.0f;

    static ScrollView* create();
    bool init() override;

    void setDirection(Direction direction);
    Direction getDirection() const { return m_direction; }

    // The node that holds the content (owned by the view); add content to it.
    Layout* getInnerContainer() const { return m_inner; }
    // The content's size; it never becomes smaller than the view.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    // Resizes the view; the scroll offset is kept where it still fits.
    void setContentSize(const Size& size) override;

    // How far the content is scrolled from its start (the top of a vertical view, the left of
    // a horizontal one): 0 .. getMaxScrollOffset().
    float getScrollOffset() const { return m_offset; }
    float getMaxScrollOffset() const;
    // Scrolls to `offset` (held to 0 .. max) at once and stops any glide.
    void jumpToOffset(float offset);
    // The finger drags the content.
    bool isDragging() const { return m_dragging; }
    // The content glides on after a fling.
    bool isGliding() const { return m_glideSpeed != 0.0f; }

    // A thin bar along the edge that shows where the view is while it scrolls (on by default).
    void setScrollBarEnabled(bool enabled) { m_scrollBar = enabled; }
    bool isScrollBarEnabled() const { return m_scrollBar; }

    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    Widget* createCloneInstance() override;

    // Brings the content up to date before it is drawn, touched or scrolled (and every frame).
    virtual void prepareContent() {}
    // Moves the inner container to show the current offset.
    void placeInnerContainer();
    // The offset at which the content's point `innerPoint` (inner container space) lies on the
    // view's leading edge (top or left), before holding it to the scroll range.
    float offsetShowingAtStart(const Vec2& innerPoint) const;

private:
    void press(Widget* sender, Touch* touch);
    void move(Widget* sender, Touch* touch);
    void release(Touch* touch);
    // The finger's position along the scroll axis, growing as the content scrolls on.
    float axisPosition(const Vec2& worldPoint) const;
    void setOffset(float offset);
    void drawScrollBar(Renderer& renderer, const AffineTransform& toWorld);

    Layout* m_inner = nullptr;
    Direction m_direction = Direction::VERTICAL;
    float m_offset = 0.0f;
    bool m_scrollBar = true;

    // The touch being followed.
    bool m_tracking = false;
    int m_touchId = 0;
    bool m_dragging = false;
    float m_lastAxis = 0.0f;
    // (time, axis position) of the finger's recent moves, for the speed at release.
    std::vector<std::pair<double, float>> m_samples;
    double m_clock = 0.0;
    // Offset units per second; 0 when not gliding.
    float m_glideSpeed = 0.0f;
    // 0..1: how much the scroll bar shows; seconds since the content last moved.
    float m_barAlpha = 0.0f;
    float m_sinceMoved = 0.0f;
};

} // namespace ui
} // namespace eng
