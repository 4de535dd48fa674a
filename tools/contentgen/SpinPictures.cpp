// The lucky-spin wheel: the turning disc with its eight coloured sectors, the rim of lights
// it turns in, the hub and the fixed pointer, the pay button, and the burst of light behind a
// prize.

#include "ButtonArt.hpp"
#include "Canvas.hpp"
#include "Draw.hpp"
#include "Marks.hpp"
#include "PictureSets.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace contentgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

const Rgba kGold = Rgba::bytes(255, 198, 38);
const Rgba kRim = Rgba::bytes(120, 62, 170);
const Rgba kPointer = Rgba::bytes(236, 56, 72);
const Rgba kPayFace = Rgba::bytes(255, 160, 30);

// Cairo's angle (from the x axis, clockwise on screen) of a direction given in degrees
// clockwise from straight up, as the game turns the wheel.
double fromTop(double degrees) { return (degrees - 90) * kPi / 180; }

// The disc, 460 x 460, radius 222. Slot g (1..8) owns the sector from 360 - 45g to 405 - 45g
// degrees clockwise from the top: turned clockwise by an angle in (45(g - 1), 45g] the wheel
// shows that sector under the pointer. Each sector has its kind colour, lighter to the centre.
bool wheelDisc(const std::string& out)
{
    Canvas c(460, 460);
    cairo_t* cr = c.cr();
    const double cx = 230, cy = 230, r = 222;
    for (int g = 1; g <= 8; ++g) {
        const Rgba colour = kindColour(g);
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, fromTop(360 - 45.0 * g), fromTop(405 - 45.0 * g));
        cairo_close_path(cr);
        setRadial(cr, cx, cy, 20, cx, cy, r,
                  {{0, colour.lighter(0.7)}, {0.55, colour.lighter(0.25)}, {1, colour.darker(0.08)}});
        cairo_fill(cr);
    }
    // A soft darkening towards the rim gives the disc some depth.
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    setRadial(cr, cx, cy, r * 0.72, cx, cy, r, {{0, Rgba{0, 0, 0, 0}}, {1, Rgba{0.15, 0, 0.2, 0.28}}});
    cairo_fill(cr);
    // Gold spokes between the sectors.
    for (int g = 0; g < 8; ++g) {
        const double a = fromTop(45.0 * g);
        cairo_move_to(cr, cx + 30 * std::cos(a), cy + 30 * std::sin(a));
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    setColour(cr, kGold.darker(0.35));
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    setColour(cr, kGold.lighter(0.35));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r - 2, 0, 2 * kPi);
    setColour(cr, kGold.darker(0.3));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    return c.save(out, "ui/spin_wheel.png");
}

// The rim the disc turns in, 520 x 520: a plum ring with sixteen lamps round it, dark inside
// where the disc sits.
bool wheelRim(const std::string& out)
{
    Canvas c(520, 520);
    cairo_t* cr = c.cr();
    const double cx = 260, cy = 256, outer = 250, inner = 224;
    c.softShadow([&](cairo_t* k) { cairo_arc(k, cx, cy, outer, 0, 2 * kPi); }, 0, 6, 8,
                 Rgba{0.05, 0, 0.1, 0.5});
    cairo_arc(cr, cx, cy, outer, 0, 2 * kPi);
    setLinear(cr, 0, cy - outer, 0, cy + outer, {{0, kRim.lighter(0.35)}, {1, kRim.darker(0.3)}});
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, outer - 4, 0, 2 * kPi);
    setColour(cr, kGold.lighter(0.2));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, inner, 0, 2 * kPi);
    setColour(cr, Rgba::bytes(40, 22, 70));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, inner, 0, 2 * kPi);
    setColour(cr, kGold.darker(0.25));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int i = 0; i < 16; ++i) {
        const double a = fromTop(22.5 * i + 11.25);
        const double lx = cx + 237 * std::cos(a), ly = cy + 237 * std::sin(a);
        const Rgba lamp = i % 2 ? Rgba::bytes(255, 250, 220) : Rgba::bytes(255, 214, 90);
        c.softShadow([&](cairo_t* k) { cairo_arc(k, lx, ly, 7, 0, 2 * kPi); }, 0, 0, 4, lamp.alpha(0.9));
        cairo_arc(cr, lx, ly, 6, 0, 2 * kPi);
        setRadial(cr, lx - 2, ly - 2, 0.5, lx, ly, 6, {{0, Rgba{1, 1, 1, 1}}, {1, lamp}});
        cairo_fill(cr);
    }
    return c.save(out, "ui/spin_rim.png");
}

// A gold coin of radius r centred on (cx, cy): a rim, a sunken face with a white star and a
// gloss. The hub and the coin on the pay button.
void paintGoldCoin(Canvas& c, double cx, double cy, double r)
{
    cairo_t* cr = c.cr();
    c.softShadow([&](cairo_t* k) { cairo_arc(k, cx, cy, r, 0, 2 * kPi); }, 0, r * 0.1, r * 0.1, Rgba{0.1, 0, 0.1, 0.5});
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    setLinear(cr, 0, cy - r, 0, cy + r, {{0, kGold.lighter(0.45)}, {1, kGold.darker(0.3)}});
    cairo_fill_preserve(cr);
    setColour(cr, kGold.darker(0.55));
    cairo_set_line_width(cr, std::max(1.5, r * 0.05));
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r * 0.76, 0, 2 * kPi);
    setLinear(cr, 0, cy - r, 0, cy + r, {{0, kGold.darker(0.15)}, {1, kGold.lighter(0.3)}});
    cairo_fill(cr);
    starPath(cr, cx, cy + r * 0.03, r * 0.55, r * 0.24, 5);
    setColour(cr, Rgba{1, 1, 1, 0.95});
    cairo_fill_preserve(cr);
    setColour(cr, kGold.darker(0.4));
    cairo_set_line_width(cr, std::max(1.0, r * 0.04));
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, cx - r * 0.35, cy - r * 0.5);
    cairo_rotate(cr, -0.6);
    cairo_scale(cr, 1, 0.45);
    cairo_arc(cr, 0, 0, r * 0.32, 0, 2 * kPi);
    cairo_restore(cr);
    setColour(cr, Rgba{1, 1, 1, 0.6});
    cairo_fill(cr);
}

// The hub over the disc's centre, 100 x 100.
bool wheelHub(const std::string& out)
{
    Canvas c(100, 100);
    paintGoldCoin(c, 50, 48, 38);
    return c.save(out, "ui/spin_hub.png");
}

// The fixed pointer above the wheel, 76 x 104: a red drop with a gold rim and a jewel, its tip
// (at the bottom edge) pointing down into the disc.
bool wheelPointer(const std::string& out)
{
    Canvas c(76, 104);
    cairo_t* cr = c.cr();
    const double cx = 38, cy = 34, r = 28, tipY = 100;
    auto shape = [&](cairo_t* k) {
        // The sides leave the circle where they touch it: acos(r / d) either side of straight down.
        const double touch = std::acos(r / (tipY - cy));
        cairo_new_sub_path(k);
        cairo_arc(k, cx, cy, r, kPi / 2 + touch, 2 * kPi + kPi / 2 - touch);
        cairo_line_to(k, cx, tipY);
        cairo_close_path(k);
    };
    c.softShadow(shape, 0, 4, 4, Rgba{0.1, 0, 0.1, 0.5});
    shape(cr);
    setLinear(cr, 0, cy - r, 0, tipY, {{0, kPointer.lighter(0.35)}, {1, kPointer.darker(0.25)}});
    cairo_fill_preserve(cr);
    setColour(cr, kGold);
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    setColour(cr, kGold.darker(0.5));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, 11, 0, 2 * kPi);
    setRadial(cr, cx - 3, cy - 4, 1, cx, cy, 11, {{0, Rgba{1, 1, 1, 1}}, {1, kGold}});
    cairo_fill_preserve(cr);
    setColour(cr, kGold.darker(0.5));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    return c.save(out, "ui/spin_pointer.png");
}

// The coin button, 220 x 84 like the video button beside it: a coin on the left, room on the
// right for the price the game writes there.
bool payButton(const std::string& out)
{
    for (bool pressed : {false, true}) {
        Canvas c(220, 84);
        const Box f = drawButtonBody(c, Box{4, 3, 212, 81}, 26, kPayFace, pressed);
        paintGoldCoin(c, f.x + f.h * 0.62, f.centreY(), f.h * 0.36);
        if (!c.save(out, pressed ? "ui/btn_spin_pay_press.png" : "ui/btn_spin_pay.png")) return false;
    }
    return true;
}

// The burst of light behind a prize, 460 x 460: golden rays and a warm glow, fading out to
// transparent edges so it can turn over anything.
bool prizeBurst(const std::string& out)
{
    Canvas c(460, 460);
    cairo_t* cr = c.cr();
    const double cx = 230, cy = 230, r = 228;
    cairo_push_group(cr);
    for (int i = 0; i < 16; ++i) {
        const double a = 2 * kPi * i / 16;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a - 0.09, a + 0.09);
        cairo_close_path(cr);
    }
    setColour(cr, Rgba::bytes(255, 226, 120, 200));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r * 0.42, 0, 2 * kPi);
    setRadial(cr, cx, cy, 0, cx, cy, r * 0.42,
              {{0, Rgba::bytes(255, 252, 230, 255)}, {0.5, Rgba::bytes(255, 226, 130, 180)}, {1, Rgba::bytes(255, 200, 80, 0)}});
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    // The rays fade with the distance from the centre.
    cairo_pattern_t* fade = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(fade, 0.55, 0, 0, 0, 0.7);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
    return c.save(out, "asset/luckyspinBouns.png");
}

} // namespace

bool drawSpinPictures(const std::string& out)
{
    return wheelDisc(out) && wheelRim(out) && wheelHub(out) && wheelPointer(out) && payButton(out) &&
           prizeBurst(out);
}

} // namespace contentgen
