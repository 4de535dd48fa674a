#pragma once

namespace eng {
class Node;
}

// The ways from one screen to another that the screens cannot take by themselves, since the
// screen they lead to is built above them: the scene changes (each replaces the running scene
// through a 0.5 s fade) and the economy screens that a dialog opens over itself. The
// application (app/) implements it; getSceneFlow() hands it out.
class SceneFlow {
public:
    virtual void showStartMenu() = 0;
    virtual void showLoadingScene() = 0;
    // The game-over menu with the game's final score and the coins the game paid.
    virtual void showGameOverMenu(int score, int coinsPaid) = 0;
    // Adds the theme list to `parent` at `zOrder`; with `pausesPlay` it holds the board's play
    // while it is open (see GameDefaultBg::setPausesPlay).
    virtual void openThemeList(eng::Node* parent, int zOrder, bool pausesPlay) = 0;
    // Adds the coin store to `parent` at `zOrder`.
    virtual void openCoinStore(eng::Node* parent, int zOrder) = 0;

protected:
    ~SceneFlow() = default;
};

// The application's scene flow (one for the process).
SceneFlow& getSceneFlow();
