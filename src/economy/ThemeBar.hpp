#pragma once

#include "data/ThemeData.hpp"
#include "engine/ui/Layout.hpp"

namespace eng {
class Ref;
namespace ui {
class Button;
}
} // namespace eng

// A row of the theme list ("ThemeBar.csb", 445 x 138): a picture of the theme's cubes, and
// either a buy button with the price in coins (not owned) or the use button, which shows
// whether the theme is the one in use (owned). It builds its layout each time it enters the
// scene and starts transparent: the list's entrance fades it in.
class ThemeBar : public eng::ui::Layout {
public:
    // A row for the theme (autoreleased), or null when it cannot be made.
    static ThemeBar* createWithData(const ThemeData& row);
    // The same set-up for a row already constructed.
    bool initWithData(const ThemeData& row);

    void onEnter() override;
    void onExit() override;
    // The row and everything drawn in it take the opacity (nodes of the engine do not pass
    // their opacity on by themselves).
    void setOpacity(std::uint8_t opacity) override;

    // The buy button: with enough coins the theme is bought (owned, not yet in use); with too
    // few "Not enough coins" shows over the list and then the coin store opens.
    void buyCoinCallfun(eng::Ref* sender);
    // The use button: the theme becomes the one in use, on the board too if there is one. In
    // the 0.3 s after the theme was bought here it ignores taps.
    void selectBtnCallfun(eng::Ref* sender);
    // Shows the row as the theme in use ("asset/ui_gx_2.png", a stamp that takes no tap) or not
    // ("asset/ui_gx_1.png", a button to press).
    void setSelect(bool selected);
    // Whether the player owns the row's theme.
    bool isBuy() const;

    const ThemeData& getData() const { return m_data; }
    // The row's layout (a child of the row), or null while it is off the scene.
    eng::Node* getLayout() const { return m_layout; }

protected:
    eng::ui::Widget* createCloneInstance() override;

private:
    eng::ui::Button* useButton() const;

    ThemeData m_data;
    eng::Node* m_layout = nullptr;
};
