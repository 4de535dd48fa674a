#include "engine/ui/ScrollView.hpp"

#include "engine/events/Touch.hpp"
#include "engine/render/Renderer.hpp"

#include <algorithm>
#include <cmath>

namespace eng::ui {

namespace {

// How far back the speed of a fling is measured.
constexpr double kSpeedWindow = 0.1;
constexpr double kFrame = 1.0 / 60.0;
// The scroll bar: thickness, inset from the edges, shortest length, look and fade.
constexpr float kBarThickness = 6.0f;
constexpr float kBarInset = 4.0f;
constexpr float kBarMinLength = 28.0f;
constexpr std::uint8_t kBarOpacity = 120;
constexpr float kBarHold = 0.5f;
constexpr float kBarFade = 0.4f;

// The scrolled content. Its children are drawn only when their own rectangle meets the clip
// in force: a long list costs what its visible rows cost. (So a row should not draw outside
// its own rectangle: what sticks out of a row that is scrolled away is not drawn either.)
class InnerContainer : public Layout {
public:
    static InnerContainer* create() { return createAutoreleased<InnerContainer>(); }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override
    {
        if (!isVisible()) return;
        const AffineTransform toWorld = parentToWorld.concat(getNodeToParentTransform());
        Rect clip;
        const bool clipped = renderer.getClip(clip);
        for (Node* child : getChildrenInDrawingOrder()) {
            const Size& size = child->getContentSize();
            // A child without a size of its own may hold anything: it is always visited.
            if (clipped && size.width > 0 && size.height > 0) {
                const Rect bounds =
                    toWorld.concat(child->getNodeToParentTransform()).applyToRect(Rect(0, 0, size.width, size.height));
                if (!bounds.intersectsRect(clip)) continue;
            }
            child->visit(renderer, toWorld);
        }
    }
};

} // namespace

ScrollView* ScrollView::create() { return createAutoreleased<ScrollView>(); }

bool ScrollView::init()
{
    if (!Layout::init()) return false;
    m_inner = InnerContainer::create();
    addChild(m_inner);
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

Widget* ScrollView::createCloneInstance() { return ScrollView::create(); }

void ScrollView::setDirection(Direction direction)
{
    m_direction = direction;
    setInnerContainerSize(m_inner->getContentSize());
}

const Size& ScrollView::getInnerContainerSize() const { return m_inner->getContentSize(); }

void ScrollView::setInnerContainerSize(const Size& size)
{
    const Size& view = getContentSize();
    m_inner->setContentSize(Size(std::max(size.width, view.width), std::max(size.height, view.height)));
    setOffset(m_offset);
}

void ScrollView::setContentSize(const Size& size)
{
    Layout::setContentSize(size);
    if (m_inner) setInnerContainerSize(m_inner->getContentSize());
}

float ScrollView::getMaxScrollOffset() const
{
    const Size& view = getContentSize();
    const Size& inner = m_inner->getContentSize();
    return m_direction == Direction::VERTICAL ? std::max(0.0f, inner.height - view.height)
                                              : std::max(0.0f, inner.width - view.width);
}

void ScrollView::setOffset(float offset)
{
    m_offset = std::clamp(offset, 0.0f, getMaxScrollOffset());
    placeInnerContainer();
}

void ScrollView::placeInnerContainer()
{
    // Offset 0 shows the start: the inner container's top edge on the view's top edge, or its
    // left edge on the view's left edge.
    if (m_direction == Direction::VERTICAL) {
        m_inner->setPosition(0, getContentSize().height - m_inner->getContentSize().height + m_offset);
    } else {
        m_inner->setPosition(-m_offset, 0);
    }
}

float ScrollView::offsetShowingAtStart(const Vec2& innerPoint) const
{
    return m_direction == Direction::VERTICAL ? m_inner->getContentSize().height - innerPoint.y : innerPoint.x;
}

void ScrollView::jumpToOffset(float offset)
{
    prepareContent();
    m_glideSpeed = 0.0f;
    setOffset(offset);
}

float ScrollView::axisPosition(const Vec2& worldPoint) const
{
    Vec2 local = convertToNodeSpace(worldPoint);
    // Content scrolls on (the offset grows) when the finger pushes it up, or to the left.
    return m_direction == Direction::VERTICAL ? local.y : -local.x;
}

// --- following the finger ------------------------------------------------------------------------

bool ScrollView::onTouchBegan(Touch* touch)
{
    if (!acceptsTouchAt(touch->getLocation())) return false;
    press(this, touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) { move(this, touch); }

void ScrollView::onTouchEnded(Touch* touch) { release(touch); }

void ScrollView::onTouchCancelled(Touch* touch)
{
    if (touch->getId() != m_touchId) return;
    m_tracking = false;
    m_dragging = false;
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch)
{
    switch (type) {
    case TouchEventType::BEGAN: press(sender, touch); break;
    case TouchEventType::MOVED: move(sender, touch); break;
    case TouchEventType::ENDED: release(touch); break;
    case TouchEventType::CANCELED: onTouchCancelled(touch); break;
    }
}

void ScrollView::press(Widget* sender, Touch* touch)
{
    // One finger scrolls: a second one pressing a row meanwhile does not take the list over.
    if (m_tracking && touch->getId() != m_touchId) return;
    prepareContent();
    m_tracking = true;
    m_touchId = touch->getId();
    m_dragging = false;
    m_samples.clear();
    m_samples.emplace_back(m_clock, axisPosition(touch->getLocation()));
    if (isGliding()) {
        // The finger caught the gliding content: this touch stops it and presses nothing.
        m_glideSpeed = 0.0f;
        if (sender != this) sender->cancelPress();
    }
}

void ScrollView::move(Widget* sender, Touch* touch)
{
    if (!m_tracking || touch->getId() != m_touchId) return;
    const float axis = axisPosition(touch->getLocation());
    if (!m_dragging) {
        const Vec2 from = convertToNodeSpace(touch->getStartLocation());
        const Vec2 to = convertToNodeSpace(touch->getLocation());
        const float dx = to.x - from.x, dy = to.y - from.y;
        if (std::sqrt(dx * dx + dy * dy) <= kDragThreshold || getMaxScrollOffset() <= 0.0f) return;
        // From here on the touch scrolls; the content follows from this point, without a jump.
        m_dragging = true;
        m_lastAxis = axis;
        if (sender != this) sender->cancelPress();
    }
    setOffset(m_offset + axis - m_lastAxis);
    m_lastAxis = axis;
    m_sinceMoved = 0.0f;
    m_samples.emplace_back(m_clock, axis);
}

void ScrollView::release(Touch* touch)
{
    if (!m_tracking || touch->getId() != m_touchId) return;
    m_tracking = false;
    if (!m_dragging) return;
    m_dragging = false;
    const double now = m_clock;
    const float axis = axisPosition(touch->getLocation());
    setOffset(m_offset + axis - m_lastAxis);
    m_samples.emplace_back(now, axis);
    // The speed of the last moment of the drag: a finger that stopped before letting go has none.
    auto first = std::find_if(m_samples.begin(), m_samples.end(),
                              [now](const std::pair<double, float>& s) { return now - s.first <= kSpeedWindow; });
    const double span = std::max(now - first->first, kFrame);
    const float speed = static_cast<float>((axis - first->second) / span);
    m_samples.clear();
    if (std::fabs(speed) >= kGlideMinSpeed) m_glideSpeed = std::clamp(speed, -kGlideMaxSpeed, kGlideMaxSpeed);
}

// --- time ------------------------------------------------------------------------------------------

void ScrollView::onEnter()
{
    Layout::onEnter();
    scheduleUpdate();
}

void ScrollView::onExit()
{
    Layout::onExit();
    // A touch followed when the view left is over for it.
    m_tracking = false;
    m_dragging = false;
}

void ScrollView::update(float dt)
{
    m_clock += dt;
    prepareContent();
    if (isGliding()) {
        const float before = m_offset;
        setOffset(m_offset + m_glideSpeed * dt);
        m_glideSpeed *= std::exp(-kGlideDecay * dt);
        // At an end, or slow enough to be still: the glide is over.
        if (m_offset == before || std::fabs(m_glideSpeed) < kGlideMinSpeed) m_glideSpeed = 0.0f;
        m_sinceMoved = 0.0f;
    }
    if (m_dragging || isGliding()) {
        m_barAlpha = 1.0f;
    } else {
        m_sinceMoved += dt;
        if (m_sinceMoved > kBarHold) m_barAlpha = std::max(0.0f, m_barAlpha - dt / kBarFade);
    }
}

// --- drawing ---------------------------------------------------------------------------------------

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld)
{
    if (!isVisible()) return;
    prepareContent();
    Layout::visit(renderer, parentToWorld);
    if (m_scrollBar && m_barAlpha > 0.0f && getMaxScrollOffset() > 0.0f) {
        drawScrollBar(renderer, parentToWorld.concat(getNodeToParentTransform()));
    }
}

void ScrollView::drawScrollBar(Renderer& renderer, const AffineTransform& toWorld)
{
    const Size& view = getContentSize();
    const Size& inner = m_inner->getContentSize();
    const bool vertical = m_direction == Direction::VERTICAL;
    const float viewLength = vertical ? view.height : view.width;
    const float innerLength = vertical ? inner.height : inner.width;
    const float track = viewLength - 2 * kBarInset;
    const float length = std::min(track, std::max(kBarMinLength, track * viewLength / innerLength));
    const float along = (track - length) * (m_offset / getMaxScrollOffset());
    const Rect bar = vertical ? Rect(view.width - kBarInset - kBarThickness, view.height - kBarInset - along - length,
                                     kBarThickness, length)
                              : Rect(kBarInset + along, kBarInset, length, kBarThickness);
    const auto alpha = static_cast<std::uint8_t>(kBarOpacity * m_barAlpha);
    renderer.drawSolidRect(toWorld, bar, Color4B(40, 36, 70, alpha));
}

} // namespace eng::ui
