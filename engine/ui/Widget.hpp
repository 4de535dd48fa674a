#pragma once

#include "engine/scene/Node.hpp"

#include <functional>

namespace eng {

class EventListenerTouchOneByOne;
class Touch;

namespace ui {

// A node that can be touched: while touch is enabled it claims touches that begin inside its
// content rectangle (and swallows them), and a touch that also ends inside is a click.
// Invisible or disabled widgets, or those with an invisible ancestor, are not touched, nor is a
// point that a clipping ancestor (a list view) cuts away.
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
    // Visible itself and every ancestor.
    bool isShownOnScreen() const;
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
    ClickListener m_clickListener;
    EventListenerTouchOneByOne* m_listener = nullptr;
};

} // namespace ui
} // namespace eng
