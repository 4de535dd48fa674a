// The stores' pictures: the coin and prop store panels and titles, the coin counter, the rows
// and their coin-pile icons, the buy buttons, the prop descriptions and the turning rays behind
// the prop store's icon, and the relive offer's pay button.

#include "ButtonArt.hpp"
#include "Canvas.hpp"
#include "Draw.hpp"
#include "PictureSets.hpp"

#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace contentgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

const Rgba kGreen = Rgba::bytes(76, 192, 76);
const Rgba kOrange = Rgba::bytes(255, 156, 34);
const Rgba kGold = Rgba::bytes(255, 198, 38);
const Rgba kInk = Rgba::bytes(70, 56, 110);

// A card of the stores' lists filling the canvas: a soft shadow, a gradient body and a
// coloured border, with a faint gloss along its top.
void paintCard(Canvas& c, const Rgba& top, const Rgba& bottom, const Rgba& edge)
{
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const double r = std::min(24.0, h * 0.22);
    auto shape = [&](cairo_t* k) { roundedRect(k, 5, 3, w - 10, h - 9, r); };
    c.softShadow(shape, 0, 3, 3, Rgba{0.1, 0.05, 0.2, 0.35});
    shape(cr);
    setLinear(cr, 0, 3, 0, h - 6, {{0, top}, {1, bottom}});
    cairo_fill_preserve(cr);
    setColour(cr, edge);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    roundedRect(cr, 10, 7, w - 20, std::min(26.0, h * 0.2), r * 0.7);
    setLinear(cr, 0, 7, 0, 7 + std::min(26.0, h * 0.2), {{0, Rgba{1, 1, 1, 0.55}}, {1, Rgba{1, 1, 1, 0}}});
    cairo_fill(cr);
}

bool card(const std::string& out, const std::string& name, int w, int h, const Rgba& top,
          const Rgba& bottom, const Rgba& edge)
{
    Canvas c(w, h);
    paintCard(c, top, bottom, edge);
    return c.save(out, name);
}

// The coin counter: a dark pill with a coin at its left end; the layout writes the digits.
bool coinBar(const std::string& out)
{
    Canvas c(220, 64);
    cairo_t* cr = c.cr();
    auto pill = [&](cairo_t* k) { roundedRect(k, 14, 12, 200, 42, 21); };
    c.softShadow(pill, 0, 2, 2, Rgba{1, 1, 1, 0.5});
    pill(cr);
    setLinear(cr, 0, 12, 0, 54, {{0, Rgba::bytes(62, 44, 120, 235)}, {1, Rgba::bytes(92, 70, 160, 235)}});
    cairo_fill_preserve(cr);
    setColour(cr, Rgba::bytes(40, 26, 86));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    paintCoin(c, 30, 32, 26);
    return c.save(out, "asset/coin_bar.png");
}

// A coin pack's icon: a pile of `coins` coins (1 to 7), the bigger packs with a shine.
bool coinPile(const std::string& out, const std::string& name, int coins, bool sparkle)
{
    Canvas c(100, 90);
    // Back row first, then the front rows, so the nearer coins overlap the farther ones.
    static const std::vector<std::pair<double, double>> kSpots = {
        {50, 30}, {30, 44}, {70, 44}, {50, 52}, {20, 62}, {80, 62}, {50, 66}};
    const double r = coins <= 2 ? 24 : coins <= 4 ? 20 : 17;
    std::vector<std::pair<double, double>> spots;
    if (coins == 1) spots = {{50, 46}};
    else if (coins == 2) spots = {{38, 40}, {62, 52}};
    else spots.assign(kSpots.begin(), kSpots.begin() + coins);
    for (const auto& [x, y] : spots) paintCoin(c, x, y, r);
    if (sparkle) {
        cairo_t* cr = c.cr();
        for (const auto& [x, y, s] : {std::tuple<double, double, double>{84, 18, 9}, {14, 30, 6}}) {
            starPath(cr, x, y, s, s * 0.3, 4);
            setColour(cr, Rgba{1, 1, 0.85, 1});
            cairo_fill(cr);
        }
    }
    return c.save(out, name);
}

// The free row's icon: a coin with a green play badge.
bool videoCoin(const std::string& out)
{
    Canvas c(100, 90);
    cairo_t* cr = c.cr();
    paintCoin(c, 46, 44, 30);
    const double bx = 74, by = 64, br = 17;
    c.softShadow([&](cairo_t* k) { cairo_arc(k, bx, by, br, 0, 2 * kPi); }, 0, 1.5, 2, Rgba{0, 0, 0, 0.35});
    cairo_arc(cr, bx, by, br, 0, 2 * kPi);
    setLinear(cr, 0, by - br, 0, by + br, {{0, kGreen.lighter(0.3)}, {1, kGreen.darker(0.15)}});
    cairo_fill_preserve(cr);
    setColour(cr, Rgba{1, 1, 1, 1});
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_move_to(cr, bx - 5, by - 8);
    cairo_line_to(cr, bx + 8, by);
    cairo_line_to(cr, bx - 5, by + 8);
    cairo_close_path(cr);
    cairo_fill(cr);
    return c.save(out, "asset/jb_video.png");
}

// A button face and its pressed twin, optionally with a coin at its left; the layout writes
// the price on it.
bool priceButton(const std::string& out, const std::string& stem, int w, int h, const Rgba& face, bool coin)
{
    for (bool pressed : {false, true}) {
        Canvas c(w, h);
        const Box f = drawButtonBody(c, Box{3, 2, w - 6.0, h - 2.0}, std::min(24.0, h * 0.36), face, pressed);
        if (coin) paintCoin(c, f.x + f.h * 0.55, f.centreY(), f.h * 0.34);
        if (!c.save(out, stem + (pressed ? "_press.png" : ".png"))) return false;
    }
    return true;
}

// What a prop does, laid on the prop store's panel: the prop's name and one line.
bool propTips(const std::string& out, const std::string& name, const std::string& word,
              const std::string& line, const Rgba& colour)
{
    Canvas c(440, 84);
    TextStyle head;
    head.size = fitTextSize(word, 36, 400);
    head.top = colour.lighter(0.3);
    head.bottom = colour;
    head.outline = colour.darker(0.55);
    head.outlineWidth = 2.5;
    head.shadow = Rgba{0, 0, 0.1, 0.3};
    head.shadowDy = 2;
    drawText(c, word, 220, 24, head);
    TextStyle body;
    body.size = fitTextSize(line, 25, 420);
    body.top = body.bottom = kInk;
    drawText(c, line, 220, 64, body);
    return c.save(out, name);
}

// Soft golden rays that turn behind the prop store's icon.
bool rays(const std::string& out)
{
    const int size = 220;
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double cx = size / 2.0, cy = size / 2.0, r = size / 2.0;
    const int count = 14;
    cairo_save(cr);
    for (int i = 0; i < count; ++i) {
        const double a = i * 2 * kPi / count;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a - kPi / count * 0.45, a + kPi / count * 0.45);
        cairo_close_path(cr);
    }
    cairo_clip(cr);
    setRadial(cr, cx, cy, 0, cx, cy, r,
              {{0, Rgba::bytes(255, 236, 150, 230)}, {0.55, Rgba::bytes(255, 210, 90, 140)}, {1, kGold.alpha(0)}});
    cairo_paint(cr);
    cairo_restore(cr);
    setRadial(cr, cx, cy, 0, cx, cy, r * 0.5, {{0, Rgba{1, 1, 0.9, 0.8}}, {1, Rgba{1, 1, 0.9, 0}}});
    cairo_arc(cr, cx, cy, r * 0.5, 0, 2 * kPi);
    cairo_fill(cr);
    return c.save(out, "asset/store_rays.png");
}

// The bonus badge of a prop offer: a red burst with a "+" before the number the layout writes.
bool bonusBadge(const std::string& out)
{
    Canvas c(72, 72);
    cairo_t* cr = c.cr();
    const Rgba red = Rgba::bytes(236, 72, 76);
    auto burst = [&](cairo_t* k) { starPath(k, 36, 36, 33, 27, 12); };
    c.softShadow(burst, 0, 2, 2, Rgba{0, 0, 0, 0.35});
    burst(cr);
    setLinear(cr, 0, 4, 0, 68, {{0, red.lighter(0.3)}, {1, red.darker(0.15)}});
    cairo_fill_preserve(cr);
    setColour(cr, Rgba{1, 1, 1, 1});
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    TextStyle plus;
    plus.size = 26;
    plus.outline = red.darker(0.5);
    plus.outlineWidth = 2;
    drawText(c, "+", 22, 36, plus);
    return c.save(out, "asset/prop_bonus.png");
}

} // namespace

bool drawShopPictures(const std::string& out)
{
    const Rgba cream = Rgba::bytes(255, 252, 244), sand = Rgba::bytes(250, 236, 210);
    const Rgba goldEdge = Rgba::bytes(214, 160, 60);
    return drawDialogPanel(out, "asset/store_panel.png", 540, 760) &&
           drawDialogPanel(out, "asset/store_panel_prop.png", 540, 720) &&
           drawTitlePicture(out, "asset/title_coins.png", "Coin Shop") &&
           drawTitlePicture(out, "asset/title_props.png", "Power-ups") && coinBar(out) &&
           card(out, "asset/store_row.png", 437, 110, cream, sand, goldEdge) &&
           card(out, "asset/store_row_free.png", 437, 110, Rgba::bytes(240, 255, 240), Rgba::bytes(206, 242, 212),
                Rgba::bytes(70, 168, 90)) &&
           card(out, "asset/prop_row.png", 140, 220, cream, sand, goldEdge) && videoCoin(out) &&
           coinPile(out, "asset/jb_1.png", 2, false) && coinPile(out, "asset/jb_2.png", 3, false) &&
           coinPile(out, "asset/jb_3.png", 5, true) && coinPile(out, "asset/jb_4.png", 7, true) &&
           priceButton(out, "asset/btn_buy", 150, 64, kGreen, false) &&
           priceButton(out, "asset/btn_buy_coin", 124, 56, kOrange, true) &&
           priceButton(out, "asset/btn_relive_pay", 220, 84, kOrange, true) &&
           propTips(out, "asset/tips_1.png", "Switch", "Turn a piece into another shape", Rgba::bytes(146, 96, 230)) &&
           propTips(out, "asset/tips_2.png", "Refresh", "Deal three new pieces", Rgba::bytes(60, 170, 70)) &&
           propTips(out, "asset/tips_3.png", "Bomb", "Blow up every block of one colour", Rgba::bytes(236, 96, 60)) &&
           rays(out) && bonusBadge(out);
}

} // namespace contentgen
