#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/events/Touch.hpp"
#include "engine/scene/Node.hpp"

#include <functional>

namespace eng {

class EventListenerTouchOneByOne;

namespace ui {

// A node that can be touched: while touch is enabled it claims touches that begin inside its
// content rectangle (and swallows them), and a touch that also ends inside is a click. A tap
// reaches only what the player sees: invisible or disabled widgets, those with an invisible
// ancestor, those whose displayed opacity (Node::getDisplayedOpacity) is 0, and points that a
// clipping ancestor (a list view) cuts away are not touched.
//
// One finger at a time: the touch that pressed a widget is the only one it follows until that
// touch ends or is cancelled; another finger landing on it meanwhile is swallowed and does
// nothing. A widget leaving the scene drops the touch in hand without a click.
//
// Every touch a widget handles is offered first to the widgets above it in the tree
// (`interceptTouchEvent`): a list view under a button sees the finger move and, when it
// scrolls, takes the touch over (`cancelPress`), so the button is not clicked.
class Widget : public Node {
public:
    using ClickListener = std::function<void(Ref* sender)>;
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };

    static Widget* create();
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    // A disabled widget ignores touches (and buttons show their disabled picture).
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    // Runs on every click; replaces an earlier listener.
    void addClickEventListener(ClickListener listener) { m_clickListener = std::move(listener); }
    // Whether the world point lies on the widget (its content rectangle, edges included).
    bool hitTest(const Vec2& worldPoint) const;
    // Visible itself and every ancestor, with a displayed opacity above 0.
    bool isShownOnScreen() const;
    // Whether a touch beginning at the world point would press this widget (what onTouchBegan
    // checks): touch enabled, enabled, in the running scene, shown, on the widget and not cut
    // away by a clipping ancestor.
    bool acceptsTouchAt(const Vec2& worldPoint) const;
    // Whether a finger holds the widget now (a touch it claimed and follows).
    bool isTouchInHand() const { return static_cast<bool>(m_touchInHand); }
    bool isHighlighted() const { return m_highlighted; }

    // Offered every touch event that a widget below this one handles, before that widget acts
    // on it; `sender` is that widget. Nothing by default.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {}
    // Ends the press of the touch in progress without a click; the rest of that touch is
    // ignored by this widget.
    void cancelPress();

    // A new widget of the same class with this one's name, tag, size, anchor, position, scale,
    // rotation, visibility, opacity, colour and touch and enabled state (no children).
    Widget* clone();

    void onEnter() override;
    void onExit() override;

    // Delivers a click as a finger would (the automation layer taps buttons through touches;
    // this is for tests of the widget itself).
    void simulateClick();

protected:
    // The clone hook: a fresh instance of the same class (autoreleased). Subclasses with data
    // of their own answer with an instance made from that data.
    virtual Widget* createCloneInstance();
    virtual void onPressStateChanged(bool pressed) {}

    // The touch handling a subclass can replace (the default is press and click).
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);
    // Offers the event to every widget above this one, nearest first.
    void propagateTouchEvent(TouchEventType type, Touch* touch);

private:
    bool m_touchEnabled = false;
    bool m_enabled = true;
    bool m_highlighted = false;
    // The touch in progress was taken over by a widget above.
    bool m_pressCancelled = false;
    // The touch the widget follows (null when none).
    RefPtr<Touch> m_touchInHand;
    ClickListener m_clickListener;
    EventListenerTouchOneByOne* m_listener = nullptr;
};

} // namespace ui
} // namespace eng
