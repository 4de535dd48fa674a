// The daily sign-in calendar: its panel and title, the cards of days 1 to 6 and the wide gold
// card of day 7 with its treasure chest, the marks laid on a signed day and on the day to
// claim, and the claim button.

#include "ButtonArt.hpp"
#include "Canvas.hpp"
#include "Draw.hpp"
#include "PictureSets.hpp"

#include <cmath>
#include <string>

namespace contentgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

const Rgba kGreen = Rgba::bytes(76, 192, 76);
const Rgba kGold = Rgba::bytes(255, 198, 38);
const Rgba kWood = Rgba::bytes(168, 96, 44);

struct CardLook {
    Rgba body;
    Rgba edge;
    Rgba bandTop, bandBottom;
};

// A calendar card filling w x h: a light body, a coloured band across the top (38 high) where
// the day's name is written, a border and a soft shadow.
void card(Canvas& c, double w, double h, const CardLook& look)
{
    cairo_t* cr = c.cr();
    const double m = 5, r = 18, band = 38;
    auto shape = [&](cairo_t* k) { roundedRect(k, m, m - 1, w - 2 * m, h - 2 * m - 2, r); };
    c.softShadow(shape, 0, 3, 4, Rgba{0, 0, 0.15, 0.35});
    shape(cr);
    setLinear(cr, 0, m, 0, h - m, {{0, look.body.lighter(0.5)}, {1, look.body}});
    cairo_fill(cr);
    cairo_save(cr);
    shape(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, w, m - 1 + band);
    setLinear(cr, 0, m, 0, m + band, {{0, look.bandTop}, {1, look.bandBottom}});
    cairo_fill(cr);
    cairo_rectangle(cr, 0, m - 1 + band, w, 2.5);
    setColour(cr, look.edge.alpha(0.6));
    cairo_fill(cr);
    cairo_restore(cr);
    shape(cr);
    setColour(cr, look.edge);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

const CardLook kDayCard{Rgba::bytes(246, 232, 210), Rgba::bytes(130, 110, 200), Rgba::bytes(124, 156, 255),
                        Rgba::bytes(86, 108, 232)};
const CardLook kWeekCard{Rgba::bytes(255, 214, 120), Rgba::bytes(210, 130, 30), Rgba::bytes(255, 176, 60),
                         Rgba::bytes(240, 120, 30)};

bool dayCards(const std::string& out)
{
    Canvas day(150, 170);
    card(day, 150, 170, kDayCard);
    if (!day.save(out, "ui/daily_day.png")) return false;
    Canvas week(470, 150);
    card(week, 470, 150, kWeekCard);
    return week.save(out, "ui/daily_day7.png");
}

// One gold coin lying flat-ish (an ellipse with its edge showing), for the chest's heap.
void heapCoin(cairo_t* cr, double cx, double cy, double r)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, 0.62);
    cairo_arc(cr, 0, 3, r, 0, 2 * kPi);
    setColour(cr, kGold.darker(0.4));
    cairo_fill(cr);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    setLinear(cr, 0, -r, 0, r, {{0, kGold.lighter(0.5)}, {1, kGold.darker(0.1)}});
    cairo_fill(cr);
    cairo_arc(cr, 0, 0, r * 0.65, 0, 2 * kPi);
    setColour(cr, kGold.darker(0.2));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Day 7's prize, 150 x 120: an open treasure chest heaped with coins, glinting.
bool treasureChest(const std::string& out)
{
    Canvas c(150, 120);
    cairo_t* cr = c.cr();
    const double left = 20, right = 130, top = 58, bottom = 112;
    auto box = [&](cairo_t* k) { roundedRect(k, left, top, right - left, bottom - top, 8); };
    c.softShadow(box, 0, 3, 3, Rgba{0.2, 0.05, 0, 0.45});
    // The lid, open behind the heap.
    roundedRect(cr, left + 4, 18, right - left - 8, 42, 14);
    setLinear(cr, 0, 18, 0, 60, {{0, kWood.lighter(0.25)}, {1, kWood.darker(0.25)}});
    cairo_fill_preserve(cr);
    setColour(cr, kWood.darker(0.55));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_rectangle(cr, left + 4, 40, right - left - 8, 7);
    setColour(cr, kGold.darker(0.15));
    cairo_fill(cr);
    // The heap of coins.
    const double coins[][3] = {{48, 58, 15}, {75, 52, 16}, {102, 58, 15}, {60, 46, 14}, {90, 45, 14}, {75, 38, 13}};
    for (const auto& coin : coins) heapCoin(cr, coin[0], coin[1], coin[2]);
    // The box with its gold bands and lock.
    box(cr);
    setLinear(cr, 0, top, 0, bottom, {{0, kWood.lighter(0.2)}, {1, kWood.darker(0.3)}});
    cairo_fill_preserve(cr);
    setColour(cr, kWood.darker(0.55));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (double x : {left + 14, right - 22}) {
        cairo_rectangle(cr, x, top, 8, bottom - top);
        setLinear(cr, 0, top, 0, bottom, {{0, kGold.lighter(0.3)}, {1, kGold.darker(0.25)}});
        cairo_fill(cr);
    }
    cairo_rectangle(cr, left, top, right - left, 8);
    setLinear(cr, 0, top, 0, top + 8, {{0, kGold.lighter(0.4)}, {1, kGold.darker(0.2)}});
    cairo_fill(cr);
    roundedRect(cr, 66, top + 14, 18, 22, 5);
    setLinear(cr, 0, top + 14, 0, top + 36, {{0, kGold.lighter(0.5)}, {1, kGold.darker(0.3)}});
    cairo_fill_preserve(cr);
    setColour(cr, kGold.darker(0.55));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_arc(cr, 75, top + 24, 3, 0, 2 * kPi);
    setColour(cr, kWood.darker(0.6));
    cairo_fill(cr);
    // Glints on the heap.
    for (const auto& glint : {std::pair<double, double>{62, 30}, {104, 40}, {84, 22}}) {
        starPath(cr, glint.first, glint.second, 7, 1.8, 4);
        setColour(cr, Rgba{1, 1, 1, 0.95});
        cairo_fill(cr);
    }
    return c.save(out, "asset/daily_chest.png");
}

// The mark of a signed day, laid over its card (same size): the card veiled as done and a
// green badge with a white tick at (bx, by) from the top-left corner, beside the prize so the
// prize still shows through.
bool signedMark(const std::string& out, const std::string& name, int w, int h, double bx, double by)
{
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    roundedRect(cr, 5, 4, w - 10.0, h - 12.0, 18);
    setColour(cr, Rgba::bytes(40, 30, 80, 96));
    cairo_fill(cr);
    const double r = 24;
    c.softShadow([&](cairo_t* k) { cairo_arc(k, bx, by, r, 0, 2 * kPi); }, 0, 3, 4, Rgba{0, 0.1, 0, 0.5});
    cairo_arc(cr, bx, by, r, 0, 2 * kPi);
    setLinear(cr, 0, by - r, 0, by + r, {{0, kGreen.lighter(0.35)}, {1, kGreen.darker(0.2)}});
    cairo_fill_preserve(cr);
    setColour(cr, Rgba{1, 1, 1, 1});
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    cairo_move_to(cr, bx - 11, by + 1);
    cairo_line_to(cr, bx - 3, by + 9);
    cairo_line_to(cr, bx + 12, by - 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, kGreen.darker(0.5));
    cairo_set_line_width(cr, 9);
    cairo_stroke_preserve(cr);
    setColour(cr, Rgba{1, 1, 1, 1});
    cairo_set_line_width(cr, 5.5);
    cairo_stroke(cr);
    return c.save(out, name);
}

// The mark of the day the claim button collects, laid over its card (same size) before the
// claim: a glowing gold rim around the card and a star on its corner, leaving its name, prize
// and count to show.
bool todayMark(const std::string& out, const std::string& name, int w, int h)
{
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    auto rim = [&](cairo_t* k) { roundedRect(k, 6, 5, w - 12.0, h - 14.0, 17); };
    const Rgba glow = Rgba::bytes(255, 170, 20);
    for (int i = 3; i >= 1; --i) {
        rim(cr);
        setColour(cr, glow.alpha(0.25 * (4 - i)));
        cairo_set_line_width(cr, 6.0 + 3.0 * i);
        cairo_stroke(cr);
    }
    rim(cr);
    setLinear(cr, 0, 4, 0, h - 8.0, {{0, kGold.lighter(0.3)}, {1, glow}});
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    setColour(cr, Rgba{1, 1, 1, 0.8});
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // A star on the top right corner, over the rim.
    const double sx = w - 20.0, sy = 20;
    c.softShadow([&](cairo_t* k) { starPath(k, sx, sy, 15, 6.5, 5); }, 0, 2, 2, Rgba{0.3, 0.15, 0, 0.5});
    starPath(cr, sx, sy, 15, 6.5, 5);
    setLinear(cr, 0, sy - 15, 0, sy + 15, {{0, kGold.lighter(0.6)}, {1, kGold.darker(0.1)}});
    cairo_fill_preserve(cr);
    setColour(cr, kGold.darker(0.5));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return c.save(out, name);
}

// The sign button, 240 x 90, green, "Claim".
bool claimButton(const std::string& out)
{
    for (bool pressed : {false, true}) {
        Canvas c(240, 90);
        const Box f = drawButtonBody(c, Box{4, 3, 232, 87}, 28, kGreen, pressed);
        drawButtonLabel(c, "Claim", f.centreX(), f.centreY(), 38, f.w - 40, kGreen);
        if (!c.save(out, pressed ? "ui/btn_claim_press.png" : "ui/btn_claim.png")) return false;
    }
    return true;
}

} // namespace

bool drawDailyPictures(const std::string& out)
{
    return drawDialogPanel(out, "ui/panel_daily.png", 560, 800) &&
           drawTitlePicture(out, "ui/title_daily.png", "Daily Bonus") && dayCards(out) && treasureChest(out) &&
           signedMark(out, "asset/dr_bj_3.png", 150, 170, 112, 108) &&
           signedMark(out, "asset/dr_bj_4.png", 470, 150, 222, 110) &&
           todayMark(out, "asset/dr_today_3.png", 150, 170) && todayMark(out, "asset/dr_today_4.png", 470, 150) &&
           claimButton(out);
}

} // namespace contentgen
