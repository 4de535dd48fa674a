#include "engine/ui/Widget.hpp"

#include "engine/base/RefPtr.hpp"
#include "engine/events/EventDispatcher.hpp"
#include "engine/events/EventListener.hpp"
#include "engine/events/Touch.hpp"
#include "engine/scene/Director.hpp"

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
    if (enabled && !m_listener) {
        m_listener = EventListenerTouchOneByOne::create();
        m_listener->setSwallowTouches(true);
        m_listener->onTouchBegan = [this](Touch* touch, Event*) { return touchBegan(touch); };
        m_listener->onTouchMoved = [this](Touch* touch, Event*) { touchMoved(touch); };
        m_listener->onTouchEnded = [this](Touch* touch, Event*) { touchEnded(touch); };
        m_listener->onTouchCancelled = [this](Touch*, Event*) { touchCancelled(); };
        Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(m_listener, this);
    }
    if (m_listener) m_listener->setEnabled(enabled);
}

void Widget::onEnter() { Node::onEnter(); }

void Widget::onExit()
{
    Node::onExit();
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

bool Widget::touchBegan(Touch* touch)
{
    if (!m_touchEnabled || !m_enabled || !isShownOnScreen() || !hitTest(touch->getLocation())) return false;
    m_highlighted = true;
    onPressStateChanged(true);
    return true;
}

void Widget::touchMoved(Touch* touch)
{
    bool inside = hitTest(touch->getLocation());
    if (inside != m_highlighted) {
        m_highlighted = inside;
        onPressStateChanged(inside);
    }
}

void Widget::touchEnded(Touch* touch)
{
    bool wasHighlighted = m_highlighted;
    m_highlighted = false;
    onPressStateChanged(false);
    if (wasHighlighted && m_enabled && hitTest(touch->getLocation())) simulateClick();
}

void Widget::touchCancelled()
{
    m_highlighted = false;
    onPressStateChanged(false);
}

void Widget::simulateClick()
{
    // The listener may remove this widget (a close button); keep it alive until it returns.
    RefPtr<Widget> self(this);
    if (m_clickListener) {
        ClickListener listener = m_clickListener;
        listener(this);
    }
}

} // namespace eng::ui
