#pragma once

#include "dialogs/ActionType.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/events/EventListener.hpp"
#include "engine/events/Touch.hpp"
#include "engine/scene/LayerColor.hpp"
#include "flow/PlayHold.hpp"

#include <functional>

// The frame of every modal window: a window-sized dark mask that claims and swallows every
// touch, so nothing beneath it is touched, and one content node (the dialog's panel, a child
// added by the subclass) that it animates in and out. The dialog's own buttons are children
// drawn above the mask, so they are asked for touches first.
//
// The layer is owned by the scene graph like any node; it removes itself from its parent
// (with cleanup) when it has closed.
class TipBaseLayer : public eng::LayerColor {
public:
    // Run when a close has finished, just before the layer leaves its parent.
    using CloseListener = std::function<void()>;

    // A bare mask (the board blocks touches with one while a bomb explodes).
    static TipBaseLayer* create();

    TipBaseLayer() = default;
    // Removes every child with cleanup; the stored listener goes with the layer.
    ~TipBaseLayer() override;

    // Window-sized, colour (10, 10, 10), fading from transparent to opacity 120 over 0.5 s,
    // swallowing every touch. Subclasses run it first; false only if the colour layer fails.
    bool init() override;

    // Remembers the content node (one of this layer's children) and how it moves, and runs
    // its entrance from where it is laid out. An unknown type leaves it where it is.
    virtual void showDialog(eng::Node* content, ActionType type);
    // Stores a copy of `listener` (an empty one clears the stored listener), fades the mask
    // out and runs the content's exit; when the exit has finished, runs the stored listener
    // and then removes the layer from its parent. The first close wins: from the call on the
    // dialog is closing, and further closes and fade-outs are ignored, whatever their listener.
    virtual void closeDialog(CloseListener listener);
    // Fades the mask out over 0.3 s and removes the layer, without running the listener.
    // Ignored, like closeDialog, once the dialog is closing.
    virtual void fadeOut();
    // From the first closeDialog or fadeOut on. A closing dialog still swallows every touch,
    // but nothing below it takes any: its buttons, and any a screen adds to it, are dead.
    bool isClosing() const { return m_closing; }
    // While the content's entrance of showDialog still runs: the dialog is still arriving.
    // Its buttons take no tap meanwhile (its mask still swallows every touch): a dialog opens
    // on a tap, or by itself, under a finger that may still be tapping, and a button sliding in
    // under that finger would be pressed unseen.
    bool isShowing() const;
    // Replaces the stored close listener with a copy of `listener`.
    void setCloseListener(CloseListener listener);
    // The stored close listener (empty when none).
    const CloseListener& getCloseListener() const { return m_closeListener; }

    // Claims every touch, wherever it is.
    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);

    // A dialog that pauses the play: from entering the scene as a child of the board layer to
    // leaving it, the board's timers and actions wait (BoardControl::pausePlay). Set before the
    // dialog enters.
    void setPausesPlay(bool pauses) { m_pausesPlay = pauses; }
    bool pausesPlay() const { return m_pausesPlay; }
    void onEnter() override;
    void onExit() override;

    // The back key, pressed while this dialog is the top-most one of its scene (the scene's
    // layer asks it): runs onBackKey unless the dialog is closing.
    void backKey();
    // The top-most dialog open over `parent`: the last of its children in drawing order that is
    // a dialog, or, when that one holds dialogs of its own, the top-most of those. Null if none.
    static TipBaseLayer* topMostIn(eng::Node* parent);

    // The node last passed to showDialog, or null.
    eng::Node* getContentNode() const { return m_contentNode.get(); }
    ActionType getActionType() const { return m_actionType; }

protected:
    // Runs the stored listener, then leaves the parent (the last step of a close).
    void finishClose();
    // What the back key does on this dialog: nothing, unless a dialog says otherwise.
    virtual void onBackKey() {}

private:
    // The common start of closeDialog and fadeOut: false when the dialog was already closing.
    bool beginClosing();

    CloseListener m_closeListener;
    // Held so that a subclass removing its panel early cannot leave a dangling pointer.
    eng::RefPtr<eng::Node> m_contentNode;
    ActionType m_actionType = ACTION_SLIDE;
    bool m_closing = false;
    bool m_pausesPlay = false;
    // The board paused on entering, resumed on leaving.
    PlayHold m_playHold;
};
