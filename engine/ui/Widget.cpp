/*
 * Turns touches from the event dispatcher into presses and clicks. The listener's callbacks let
 * through only the touch in hand and pass it to the virtual handlers, which tell the widgets
 * above, keep the highlight in step with the finger and, on a release inside, run the click
 * listener. A widget above can call cancelPress while it is being offered an event, so the move
 * and end handlers propagate first and look at the cancelled flag afterwards.
 */
#include "engine/ui/Widget.hpp"

#include "engine/base/RefPtr.hpp"
#include "engine/events/EventDispatcher.hpp"
#include "engine/events/EventListener.hpp"
#include "engine/events/Touch.hpp"
#include "engine/scene/Director.hpp"
#include "engine/ui/Layout.hpp"

namespace eng::ui {

Widget* Widget::create() { return createAutoreleased<Widget>(); }

bool Widget::init()
{
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

void Widget::setTouchEnabled(bool enabled)
{
    m_touchEnabled = enabled;
    // The listener is made once, on the first enabling; later calls only switch it on or off.
    if (enabled && !m_listener) {
        m_listener = EventListenerTouchOneByOne::create();
        m_listener->setSwallowTouches(true);
        m_listener->onTouchBegan = [this](Touch* touch, Event*) {
            // One finger at a time: another finger landing on the widget while one holds it is
            // claimed, so nothing beneath takes it, and otherwise ignored.
            if (m_touchInHand) return acceptsTouchAt(touch->getLocation());
            if (!onTouchBegan(touch)) return false;
            // Stored only once the press is accepted, so widgets above that are offered BEGAN
            // still see isTouchInHand() as false.
            m_touchInHand.reset(touch);
            return true;
        };
        m_listener->onTouchMoved = [this](Touch* touch, Event*) {
            if (m_touchInHand == touch) onTouchMoved(touch);
        };
        m_listener->onTouchEnded = [this](Touch* touch, Event*) {
            if (m_touchInHand != touch) return;
            // Let go before the handler runs: a click may remove this widget, and onExit would
            // otherwise send CANCELED for a touch that has already ENDED.
            m_touchInHand.reset();
            onTouchEnded(touch);
        };
        m_listener->onTouchCancelled = [this](Touch* touch, Event*) {
            if (m_touchInHand != touch) return;
            m_touchInHand.reset();
            onTouchCancelled(touch);
        };
        m_listener->claimsTouchAt = [this](const Vec2& point) { return acceptsTouchAt(point); };
        Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(m_listener, this);
    }
    if (m_listener) m_listener->setEnabled(enabled);
}

void Widget::onEnter() { Node::onEnter(); }

void Widget::onExit()
{
    Node::onExit();
    // The touch in hand ends here for this widget and for those above that followed it (a list
    // would otherwise wait for its end forever).
    if (RefPtr<Touch> touch = std::move(m_touchInHand)) {
        m_touchInHand.reset();
        propagateTouchEvent(TouchEventType::CANCELED, touch.get());
    }
    m_pressCancelled = false;
    if (m_highlighted) {
        m_highlighted = false;
        onPressStateChanged(false);
    }
}

bool Widget::isShownOnScreen() const { return isVisibleWithAncestors() && getDisplayedOpacity() > 0.0f; }

bool Widget::acceptsTouchAt(const Vec2& worldPoint) const
{
    return m_touchEnabled && m_enabled && isRunning() && isShownOnScreen() && hitTest(worldPoint) &&
           Layout::isPointUnclipped(this, worldPoint);
}

bool Widget::hitTest(const Vec2& worldPoint) const
{
    // In node space the content rectangle starts at (0, 0) whatever the widget's position, scale
    // or rotation: a 100 by 40 widget contains local (100, 40) but not (101, 40).
    Vec2 local = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(local);
}

bool Widget::onTouchBegan(Touch* touch)
{
    if (!acceptsTouchAt(touch->getLocation())) return false;
    m_pressCancelled = false;
    m_highlighted = true;
    onPressStateChanged(true);
    propagateTouchEvent(TouchEventType::BEGAN, touch);
    return true;
}

void Widget::onTouchMoved(Touch* touch)
{
    // A widget above that took the touch over still follows it to its end.
    propagateTouchEvent(TouchEventType::MOVED, touch);
    // After a cancel the highlight stays off, even with the finger still inside.
    if (m_pressCancelled) return;
    bool inside = hitTest(touch->getLocation());
    if (inside != m_highlighted) {
        m_highlighted = inside;
        onPressStateChanged(inside);
    }
}

void Widget::onTouchEnded(Touch* touch)
{
    propagateTouchEvent(TouchEventType::ENDED, touch);
    // cancelPress has already taken the highlight off, so only the flag is left to clear.
    if (m_pressCancelled) {
        m_pressCancelled = false;
        return;
    }
    bool wasHighlighted = m_highlighted;
    m_highlighted = false;
    onPressStateChanged(false);
    // The release point is tested as well as the last highlight, since the finger may lift
    // somewhere that no move reported.
    if (wasHighlighted && m_enabled && hitTest(touch->getLocation())) simulateClick();
}

void Widget::onTouchCancelled(Touch* touch)
{
    propagateTouchEvent(TouchEventType::CANCELED, touch);
    m_pressCancelled = false;
    m_highlighted = false;
    onPressStateChanged(false);
}

void Widget::propagateTouchEvent(TouchEventType type, Touch* touch)
{
    // Plain nodes on the way up are passed over without ending the walk.
    for (Node* node = getParent(); node; node = node->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(node)) widget->interceptTouchEvent(type, this, touch);
    }
}

void Widget::cancelPress()
{
    // Stays set until the touch ends or is cancelled, the widget leaves the scene or a new press
    // begins.
    m_pressCancelled = true;
    if (m_highlighted) {
        m_highlighted = false;
        onPressStateChanged(false);
    }
}

Widget* Widget::createCloneInstance() { return Widget::create(); }

// The click listener is not copied; a caller that wants clicks on the copy adds its own.
Widget* Widget::clone()
{
    Widget* copy = createCloneInstance();
    if (!copy) return nullptr;
    copy->setName(getName());
    copy->setTag(getTag());
    copy->setContentSize(getContentSize());
    copy->setAnchorPoint(getAnchorPoint());
    copy->setPosition(getPosition());
    copy->setScale(getScaleX(), getScaleY());
    copy->setRotation(getRotation());
    copy->setVisible(isVisible());
    copy->setOpacity(getOpacity());
    copy->setColor(getColor());
    copy->setTouchEnabled(isTouchEnabled());
    copy->setEnabled(isEnabled());
    return copy;
}

void Widget::simulateClick()
{
    // The listener may remove this widget (a close button); keep it alive until it returns.
    RefPtr<Widget> self(this);
    if (m_clickListener) {
        // Called through a copy, because the listener may set a new one on this widget, which
        // would destroy the function while it runs.
        ClickListener listener = m_clickListener;
        listener(this);
    }
}

} // namespace eng::ui
