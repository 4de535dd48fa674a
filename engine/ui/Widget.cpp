/*
 * Turns the callbacks of a one-by-one touch listener into presses and clicks. A touch that passes
 * the tests in onTouchBegan is claimed, and the later handlers then follow it, switching the
 * highlight and reporting each event to the ancestor widgets. An ancestor may answer by calling
 * cancelPress, after which the moves no longer change the highlight and the end gives no click.
 * The end or cancel event clears that mark for the next touch.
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
    // The listener is made on the first enabling only; later calls just switch it on or off, and a
    // widget that was never enabled has none.
    if (enabled && !m_listener) {
        m_listener = EventListenerTouchOneByOne::create();
        m_listener->setSwallowTouches(true);
        m_listener->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
        m_listener->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
        m_listener->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
        m_listener->onTouchCancelled = [this](Touch* touch, Event*) { onTouchCancelled(touch); };
        Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(m_listener, this);
    }
    if (m_listener) m_listener->setEnabled(enabled);
}

void Widget::onEnter() { Node::onEnter(); }

void Widget::onExit()
{
    Node::onExit();
    // A widget that leaves the tree in mid-press drops its highlight, so it does not come back
    // looking pressed.
    if (m_highlighted) {
        m_highlighted = false;
        onPressStateChanged(false);
    }
}

bool Widget::isShownOnScreen() const
{
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

bool Widget::hitTest(const Vec2& worldPoint) const
{
    Vec2 local = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(local);
}

bool Widget::onTouchBegan(Touch* touch)
{
    // setEnabled changes only the flag and leaves the listener running, so the flag has to be
    // tested here. A refused touch is not reported to the ancestors.
    if (!m_touchEnabled || !m_enabled || !isShownOnScreen() || !hitTest(touch->getLocation()) ||
        !Layout::isPointUnclipped(this, touch->getLocation())) {
        return false;
    }
    // The press state is set up before the ancestors hear of the touch: one of them may call
    // cancelPress at once, and resetting the flag afterwards would undo that.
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
    if (m_pressCancelled) return;
    bool inside = hitTest(touch->getLocation());
    // Sliding off the widget clears the highlight and sliding back restores it; the hook runs only
    // when the state changes.
    if (inside != m_highlighted) {
        m_highlighted = inside;
        onPressStateChanged(inside);
    }
}

void Widget::onTouchEnded(Touch* touch)
{
    // Offered before the flag is tested, so an ancestor that took the touch over learns of its
    // end, and one that cancels only now still prevents the click.
    propagateTouchEvent(TouchEventType::ENDED, touch);
    if (m_pressCancelled) {
        m_pressCancelled = false;
        return;
    }
    // Remembered because the highlight is cleared before the click listener runs.
    bool wasHighlighted = m_highlighted;
    m_highlighted = false;
    onPressStateChanged(false);
    // The widget may have been disabled during the press, and the finger may have lifted at a
    // point that no move reported, so both are tested again.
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
    for (Node* node = getParent(); node; node = node->getParent()) {
        // Plain nodes are skipped, and the walk goes on to the root, so nested scroll views all
        // see the event.
        if (auto* widget = dynamic_cast<Widget*>(node)) widget->interceptTouchEvent(type, this, touch);
    }
}

void Widget::cancelPress()
{
    m_pressCancelled = true;
    if (m_highlighted) {
        m_highlighted = false;
        onPressStateChanged(false);
    }
}

Widget* Widget::createCloneInstance() { return Widget::create(); }

Widget* Widget::clone()
{
    // The subclass hook supplies the instance and the shared state is laid over it; the click
    // listener is not carried over.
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
        // Called through a copy, so a listener that sets a new one on this widget does not destroy
        // the function being run.
        ClickListener listener = m_clickListener;
        listener(this);
    }
}

} // namespace eng::ui
