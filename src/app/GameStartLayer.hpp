#pragma once

#include "engine/scene/Layer.hpp"

namespace eng {
class Scene;
}

// The start menu: the title, the best score, a new game (through the loading scene), and the
// settings, lucky spin, coin store and theme list, each opened as a child of this layer. The
// daily sign-in opens by itself 0.6 s after the menu enters when today's reward is still to
// be collected (later, when the player has opened another screen by then). Reached from the
// pause dialog's return and the game-over menu's back key.
class GameStartLayer : public eng::Layer {
public:
    // A new scene holding one start menu.
    static eng::Scene* createScene();
    static GameStartLayer* create();

    // The window-sized layer and its keyboard listener.
    bool init() override;
    // Runs the day-change check, builds the menu (see the steps in the source) and starts the
    // 0.6 s wait for the sign-in check.
    void onEnter() override;
    // Removes every child with cleanup.
    void onExit() override;

    // The back key: a screen open over the menu gets it; the menu itself ignores it (the game
    // does not quit from here).
    void backKeyCallBack();
    // Opens the daily sign-in over the menu unless today's reward has been collected
    // ("Today_Sign") or the menu is fading out after Start. While another screen is open over
    // the menu it looks again 0.6 s later instead, so the sign-in never opens over it.
    void checkDailySign();
    // The application is back from the background on a new day (the day-change check has
    // just reset the counters): today's sign-in is offered as when the menu enters, unless a
    // sign-in is open or its check is on its way already.
    void newDayBegan();

    // Shows the Spin tile's FREE bubble while a free turn is left today, hides it otherwise
    // (checked every 0.25 s, so a turn taken on the wheel or a new day shows at once).
    void refreshFreeSpin();

private:
    // checkDailySign 0.6 s from now.
    void scheduleDailySign();

    // The FREE bubble on the Spin tile, or null.
    eng::Node* m_freeSpin = nullptr;

    // A checkDailySign is scheduled; there is only ever one, so the sign-in opens once.
    bool m_signCheckPending = false;
};
