#pragma once

#include "engine/scene/Node.hpp"

#include <functional>

namespace eng {

class EventListenerTouchOneByOne;
class Touch;

namespace ui {

// A node that can be touched: while touch is enabled it claims touches that begin inside its
// content rectangle (and swallows them), and a touch that also ends inside is a click.
// Invisible or disabled widgets, or those with an invisible ancestor, are not touched.
class Widget : public Node {
public:
    using ClickListener = std::function<void(Ref* sender)>;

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

    void onEnter() override;
    void onExit() override;

    // Delivers a click as a finger would (the automation layer taps buttons through touches;
    // this is for tests of the widget itself).
    void simulateClick();

protected:
    virtual void onPressStateChanged(bool pressed) {}

private:
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void touchCancelled();

    bool m_touchEnabled = false;
    bool m_enabled = true;
    bool m_highlighted = false;
    ClickListener m_clickListener;
    EventListenerTouchOneByOne* m_listener = nullptr;
};

} // namespace ui
} // namespace eng
