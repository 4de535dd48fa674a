#pragma once

#include "dialogs/GameDefaultBg.hpp"

namespace eng {
namespace ui {
class ListView;
}
} // namespace eng

// The theme list: a full-window screen over the menu backdrop where the player buys block
// themes with coins and picks the theme in use. Its rows (`ThemeBar`) slide in one after
// another. Nothing under it is touched while it is shown; its close button removes it at once.
// The back key is the list's too: it goes to a dialog open over the list (the coin store), or
// else closes the list, and never reaches the screen under it.
//
// The caller adds it to its own layer. The last list that initialised and is still alive is
// `getInstance()`.
class GameThemeLayer : public GameDefaultBg {
public:
    static GameThemeLayer* create();
    // The list that initialised last and is still alive, or null.
    static GameThemeLayer* getInstance();

    GameThemeLayer() = default;
    // Clears getInstance() if it is this list.
    ~GameThemeLayer() override;

    using GameDefaultBg::init;
    bool init() override;
    // Builds the screen: the backdrop, "ThemeUI.csb" and a row per theme, then the entrance.
    void onEnter() override;
    // Takes the screen down (every child goes).
    void onExit() override;
    // Claims every touch.
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;

    // Brings the marks of the owned rows up to date: the theme in use is selected.
    void refreshList();
    // The entrance of row `index` (from 445 points to the left, fading in, 0.5 s), and 0.1 s
    // later that of the next row.
    void showItem(int index);
    // Opens the coin store over the list.
    void buyCoin();
    // The close button and the back key: the close click, and the list is removed at once.
    void closeList();

    // The list of rows, or null before the list entered the scene.
    eng::ui::ListView* getThemeList() const { return m_list; }

private:
    eng::ui::ListView* m_list = nullptr;

    static GameThemeLayer* m_pInstance;
};
