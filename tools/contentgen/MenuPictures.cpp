// The two menus' pictures: the big start button, the tiles that open the settings, the wheel,
// the store and the themes, the round buttons of the start menu's top bar, the plate behind
// the best score and the game-over menu's score card.

#include "ButtonArt.hpp"
#include "Canvas.hpp"
#include "Draw.hpp"
#include "PictureSets.hpp"

#include <array>
#include <cmath>
#include <string>

namespace contentgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

const Rgba kStartGreen = Rgba::bytes(68, 200, 84);
const Rgba kPurple = Rgba::bytes(146, 96, 230);
const Rgba kOrange = Rgba::bytes(255, 150, 30);
const Rgba kBlue = Rgba::bytes(40, 150, 245);
const Rgba kPink = Rgba::bytes(236, 84, 170);
const Rgba kGold = Rgba::bytes(255, 190, 40);
const Rgba kRed = Rgba::bytes(236, 72, 96);
const Rgba kInk = Rgba::bytes(88, 52, 150);

// The start button: a wide green pill with a play sign and "PLAY", and a few sparkles on its
// gloss so it reads as the first thing to press.
bool startButton(const std::string& out)
{
    return savePressablePair(out, "ui/btn_start", 300, 124, [](Canvas& c, bool pressed) {
        const Box f = drawButtonBody(c, Box{6, 4, 288, 118}, 46, kStartGreen, pressed);
        drawButtonIcon(c, Icon::Play, f.x + 62, f.centreY(), 50, kStartGreen);
        drawButtonLabel(c, "PLAY", f.x + 62 + (f.w - 62) / 2 - 4, f.centreY() + 1, 58, f.w - 120,
                        kStartGreen);
        cairo_t* cr = c.cr();
        for (const auto& s : {std::array<double, 3>{0.13, 0.22, 7}, std::array<double, 3>{0.86, 0.26, 5},
                              std::array<double, 3>{0.93, 0.62, 4}}) {
            starPath(cr, f.x + f.w * s[0], f.y + f.h * s[1], s[2], s[2] * 0.3, 4);
            setColour(cr, Rgba{1, 1, 1, pressed ? 0.6 : 0.9});
            cairo_fill(cr);
        }
    });
}

// A menu tile: a rounded square button with a big icon and its word under it.
bool menuTile(const std::string& out, const std::string& stem, const std::string& word, Icon icon,
              const Rgba& face)
{
    return savePressablePair(out, stem, 132, 140, [&](Canvas& c, bool pressed) {
        const Box f = drawButtonBody(c, Box{5, 3, 122, 136}, 30, face, pressed);
        drawButtonIcon(c, icon, f.centreX(), f.y + f.h * 0.4, 62, face);
        drawButtonLabel(c, word, f.centreX(), f.y + f.h - 22, 24, f.w - 14, face);
    });
}

// A round button of the start menu's top bar.
bool barButton(const std::string& out, const std::string& stem, Icon icon, const Rgba& face)
{
    return savePressablePair(out, stem, 88, 88, [&](Canvas& c, bool pressed) {
        const double r = 38;
        const double cy = drawRoundButtonBody(c, 44, r + 3, r, face, pressed);
        drawButtonIcon(c, icon, 44, cy, r * 1.05, face);
    });
}

// The plate the best score sits on: a translucent violet pill with a light rim.
bool bestPlate(const std::string& out)
{
    Canvas c(320, 96);
    cairo_t* cr = c.cr();
    auto pill = [](cairo_t* k) { roundedRect(k, 6, 6, 308, 82, 41); };
    c.softShadow(pill, 0, 3, 5, Rgba{0.15, 0, 0.3, 0.35});
    pill(cr);
    setLinear(cr, 0, 6, 0, 88, {{0, kInk.alpha(0.62)}, {1, kInk.darker(0.3).alpha(0.72)}});
    cairo_fill(cr);
    roundedRect(cr, 7.5, 7.5, 305, 79, 39.5);
    setColour(cr, Rgba{1, 1, 1, 0.5});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    roundedRect(cr, 24, 11, 272, 30, 15);
    setLinear(cr, 0, 11, 0, 41, {{0, Rgba{1, 1, 1, 0.22}}, {1, Rgba{1, 1, 1, 0.0}}});
    cairo_fill(cr);
    return c.save(out, "ui/best_plate.png");
}

// The game-over menu's card, 500 x 260: frosted white glass with a golden rim, a ribbon band
// at the top where the word "SCORE" sits (centre 34 from the top), a glow behind the score
// (centre 110) and a divider (169) above the best-score and coin row (centre about 210).
bool scoreCard(const std::string& out)
{
    const int w = 500, h = 260;
    const double m = 8, r = 34, ribbonH = 52, rowTop = 169, glowY = 110;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    auto body = [&](cairo_t* k) { roundedRect(k, m, m, w - 2 * m, h - 2 * m - 4, r); };
    c.softShadow(body, 0, 6, 9, Rgba{0.2, 0, 0.35, 0.45});
    body(cr);
    setLinear(cr, 0, m, 0, h - m, {{0, Rgba{1, 1, 1, 0.93}}, {1, Rgba::bytes(252, 238, 250, 236)}});
    cairo_fill_preserve(cr);
    setLinear(cr, 0, m, 0, h - m, {{0, kGold.lighter(0.3)}, {1, kGold.darker(0.25)}});
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);

    // The ribbon: a violet band clipped to the card's top.
    cairo_save(cr);
    roundedRect(cr, m + 3, m + 3, w - 2 * m - 6, h - 2 * m - 10, r - 3);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, m, w, ribbonH);
    setLinear(cr, 0, m, 0, m + ribbonH, {{0, kPurple.lighter(0.25)}, {1, kPurple.darker(0.1)}});
    cairo_fill(cr);
    cairo_rectangle(cr, 0, m + 4, w, ribbonH * 0.4);
    setColour(cr, Rgba{1, 1, 1, 0.16});
    cairo_fill(cr);
    cairo_restore(cr);
    for (int side : {-1, 1}) {
        starPath(cr, w / 2.0 + side * 150, m + ribbonH / 2, 11, 4.5, 5);
        setColour(cr, kGold.lighter(0.35));
        cairo_fill(cr);
    }

    // The divider over the lower row, fading out towards the edges.
    cairo_rectangle(cr, 40, rowTop, w - 80, 3);
    setLinear(cr, 40, 0, w - 40, 0,
              {{0, kPurple.alpha(0)}, {0.5, kPurple.alpha(0.45)}, {1, kPurple.alpha(0)}});
    cairo_fill(cr);
    // A soft glow behind the score's middle, for the flicker to play on.
    cairo_arc(cr, w / 2.0, glowY, 100, 0, 2 * kPi);
    setRadial(cr, w / 2.0, glowY, 0, w / 2.0, glowY, 100, {{0, kGold.alpha(0.28)}, {1, kGold.alpha(0)}});
    cairo_fill(cr);
    return c.save(out, "ui/over_card.png");
}

} // namespace

bool drawMenuPictures(const std::string& out)
{
    return startButton(out) &&
           menuTile(out, "ui/menu_setting", "Settings", Icon::Gear, kPurple) &&
           menuTile(out, "ui/menu_spin", "Spin", Icon::Wheel, kOrange) &&
           menuTile(out, "ui/menu_shop", "Shop", Icon::Cart, kBlue) &&
           menuTile(out, "ui/menu_theme", "Themes", Icon::Palette, kPink) &&
           barButton(out, "ui/bar_more", Icon::Grid, kBlue) &&
           barButton(out, "ui/bar_rank", Icon::Trophy, kGold) &&
           barButton(out, "ui/bar_like", Icon::Heart, kRed) && bestPlate(out) && scoreCard(out);
}

} // namespace contentgen
