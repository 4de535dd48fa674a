// The animated effects' pictures ("anim/fx/...", "effect/...") and the five cube-explosion
// animation sets ("anim/fruit.ExportJson" ... "anim/doodle.ExportJson").
//
// Pictures that the animations tint per kind (flash, ring, spark, the theme shards) are drawn
// in white and greys, so the armature's colour gives them the kind's colour with their shading
// intact. The explosion sets are written here rather than by hand: 5 themes x 8 kinds of
// movements that differ only in colour and scatter, built from the same numbers as the shards.

#include "Canvas.hpp"
#include "Draw.hpp"
#include "Generators.hpp"
#include "Marks.hpp"
#include "PictureSets.hpp"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace contentgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
const Rgba kWhite{1, 1, 1, 1};
const Rgba kGold = Rgba::bytes(255, 200, 40);
const Rgba kInk = Rgba::bytes(34, 30, 74);

// ---- tintable shapes ------------------------------------------------------------------------

bool flash(const std::string& out)
{
    // The gradient ends at radius 48 with alpha 0, the same radius as the filled circle, so the
    // light has faded out before it meets the picture's edge and no rim shows.
    Canvas c(96, 96);
    cairo_t* cr = c.cr();
    cairo_arc(cr, 48, 48, 48, 0, 2 * kPi);
    setRadial(cr, 48, 48, 0, 48, 48, 48,
              {{0, kWhite}, {0.25, kWhite.alpha(0.85)}, {0.6, kWhite.alpha(0.25)}, {1, kWhite.alpha(0)}});
    cairo_fill(cr);
    return c.save(out, "anim/fx/flash.png");
}

// A white band between radii 34 and 39, over a soft band one pixel wider on both sides (33 to 40)
// that serves as its glow.
bool ring(const std::string& out)
{
    Canvas c(96, 96);
    cairo_t* cr = c.cr();
    c.softShadow([](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_arc(k, 48, 48, 40, 0, 2 * kPi);
        cairo_new_sub_path(k);
        cairo_arc_negative(k, 48, 48, 33, 2 * kPi, 0);
    }, 0, 0, 4, kWhite.alpha(0.7));
    cairo_new_sub_path(cr);
    cairo_arc(cr, 48, 48, 39, 0, 2 * kPi);
    // Starting a new sub-path keeps cairo from joining the end of the outer circle to the start of
    // the inner one with a line. The inner circle runs the other way round, so under cairo's
    // default winding rule the two cancel inside it and the middle stays empty.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 48, 48, 34, 2 * kPi, 0);
    setColour(cr, kWhite);
    cairo_fill(cr);
    return c.save(out, "anim/fx/ring.png");
}

// A four-pointed glint.
void sparkPath(cairo_t* cr, double cx, double cy, double r)
{
    // w sets how thin the waist between the points is. With r = 15.6 it is about 3.4, so the
    // curves are pulled in close to the centre and the four tips stay sharp. The path opens with
    // its own move and closes itself, so several glints can be added before one fill, as glowRing
    // does.
    const double w = r * 0.22;
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + w * 0.4, cy - w, cx + w, cy - w * 0.4, cx + r, cy);
    cairo_curve_to(cr, cx + w, cy + w * 0.4, cx + w * 0.4, cy + w, cx, cy + r);
    cairo_curve_to(cr, cx - w * 0.4, cy + w, cx - w, cy + w * 0.4, cx - r, cy);
    cairo_curve_to(cr, cx - w, cy - w * 0.4, cx - w * 0.4, cy - w, cx, cy - r);
    cairo_close_path(cr);
}

// Draws a glint in the middle of a square picture, with every measure taken from `size`: at 40 the
// tips reach 15.6 from the centre at 20, which leaves the rest for the glow. A near-white `core`
// gives a picture to be tinted, a coloured one a finished picture.
bool spark(const std::string& out, const std::string& name, int size, const Rgba& core)
{
    Canvas c(size, size);
    const double h = size / 2.0;
    c.softShadow([&](cairo_t* k) { sparkPath(k, h, h, h * 0.8); }, 0, 0, size * 0.08, core.alpha(0.8));
    sparkPath(c.cr(), h, h, h * 0.78);
    setRadial(c.cr(), h, h, 0, h, h, h * 0.8, {{0, kWhite}, {0.5, core.lighter(0.5)}, {1, core}});
    cairo_fill(c.cr());
    return c.save(out, name);
}

bool star(const std::string& out)
{
    Canvas c(48, 48);
    cairo_t* cr = c.cr();
    c.softShadow([](cairo_t* k) { starPath(k, 24, 25, 21, 9, 5); }, 0, 2, 3, Rgba{0.4, 0.2, 0, 0.5});
    starPath(cr, 24, 25, 20, 8.5, 5);
    setLinear(cr, 0, 5, 0, 45, {{0, Rgba::bytes(255, 244, 150)}, {1, Rgba::bytes(255, 170, 20)}});
    cairo_fill_preserve(cr);
    setColour(cr, Rgba::bytes(180, 90, 0));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // A smaller pale star, moved up and to the left of the big one's centre, reads as light
    // falling on the upper left.
    starPath(cr, 22, 21, 8, 3.5, 5);
    setColour(cr, kWhite.alpha(0.55));
    cairo_fill(cr);
    return c.save(out, "anim/fx/star.png");
}

bool dot(const std::string& out)
{
    Canvas c(20, 20);
    cairo_arc(c.cr(), 10, 10, 9, 0, 2 * kPi);
    // The gradient starts at (8, 8) but ends on the circle around (10, 10), which puts the
    // brightest point up and to the left while the alpha still reaches 0 evenly along the rim.
    setRadial(c.cr(), 8, 8, 0, 10, 10, 9, {{0, kWhite}, {0.7, kWhite.alpha(0.9)}, {1, kWhite.alpha(0)}});
    cairo_fill(c.cr());
    return c.save(out, "anim/fx/dot.png");
}

bool ray(const std::string& out)
{
    // A beam 160 long, pointing up from its bottom centre.
    Canvas c(28, 160);
    cairo_t* cr = c.cr();
    cairo_move_to(cr, 14, 160);
    cairo_line_to(cr, 2, 0);
    cairo_line_to(cr, 26, 0);
    cairo_close_path(cr);
    // The gradient runs from the bottom up, so the beam is strongest at its point and has faded to
    // nothing where it is widest, at the top edge of the picture.
    setLinear(cr, 0, 160, 0, 0, {{0, kWhite.alpha(0.9)}, {0.6, kWhite.alpha(0.35)}, {1, kWhite.alpha(0)}});
    cairo_fill(cr);
    return c.save(out, "anim/fx/ray.png");
}

// ---- the theme shards: a fragment of a cube in each theme's style ----------------------------

bool shard(const std::string& out, const std::string& theme)
{
    // All the themes share the 24 x 24 size, so the explosion numbers suit any of them. The last
    // branch takes every name that matches none of the others; from the explosion table that is
    // "doodle".
    Canvas c(24, 24);
    cairo_t* cr = c.cr();
    const Rgba light{1, 1, 1, 1}, mid = Rgba{0.86, 0.86, 0.86, 1}, dark = Rgba{0.62, 0.62, 0.62, 1};
    if (theme == "fruit") {
        // A juice drop.
        cairo_move_to(cr, 12, 2);
        cairo_curve_to(cr, 17, 9, 21, 13, 21, 16);
        // With y pointing down, the angles from 0 to pi sweep through the bottom of the circle.
        // Trimming 0.05 at both ends makes the arc run from about (21, 16) to (3, 16), where the
        // two side curves meet it, so the outline has no step.
        cairo_arc(cr, 12, 15.5, 9, 0.05, kPi - 0.05);
        cairo_curve_to(cr, 3, 13, 7, 9, 12, 2);
        cairo_close_path(cr);
        setRadial(cr, 9, 12, 1, 12, 15, 10, {{0, light}, {0.6, mid}, {1, dark}});
        cairo_fill(cr);
        cairo_arc(cr, 9, 13, 2.2, 0, 2 * kPi);
        setColour(cr, kWhite.alpha(0.9));
        cairo_fill(cr);
    } else if (theme == "normal") {
        // A bevelled chip.
        cairo_move_to(cr, 3, 5);
        cairo_line_to(cr, 20, 3);
        cairo_line_to(cr, 21, 19);
        cairo_line_to(cr, 5, 21);
        cairo_close_path(cr);
        setColour(cr, dark);
        cairo_fill(cr);
        // This smaller quad lies inside the dark one, and the dark margin left around it is what
        // looks like the bevel.
        cairo_move_to(cr, 6, 8);
        cairo_line_to(cr, 17, 6.5);
        cairo_line_to(cr, 18, 16.5);
        cairo_line_to(cr, 7.5, 18);
        cairo_close_path(cr);
        setLinear(cr, 0, 6, 0, 18, {{0, light}, {1, mid}});
        cairo_fill(cr);
    } else if (theme == "candy") {
        // A glossy round sweet with a stripe.
        cairo_arc(cr, 12, 12, 10, 0, 2 * kPi);
        setRadial(cr, 9, 8, 1, 12, 12, 10, {{0, light}, {0.7, mid}, {1, dark}});
        cairo_fill(cr);
        // The clip must be undone after the stripe, hence the save and restore around it. Clipping
        // also uses up the path, so the circle is built again here after the fill above consumed
        // it.
        cairo_save(cr);
        cairo_arc(cr, 12, 12, 10, 0, 2 * kPi);
        cairo_clip(cr);
        // The corners of the stripe lie just outside the sweet: (2, 16) is about 10.8 from the
        // centre against a radius of 10. The clip cuts them off, so the stripe ends exactly on the
        // round rim.
        cairo_move_to(cr, 2, 16);
        cairo_line_to(cr, 16, 2);
        cairo_line_to(cr, 21, 6);
        cairo_line_to(cr, 7, 21);
        cairo_close_path(cr);
        setColour(cr, kWhite.alpha(0.55));
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_arc(cr, 8.5, 7.5, 2.5, 0, 2 * kPi);
        setColour(cr, kWhite);
        cairo_fill(cr);
    } else if (theme == "cartoon") {
        // A flat wedge with a thick dark outline.
        cairo_move_to(cr, 12, 3);
        cairo_line_to(cr, 21, 19);
        cairo_line_to(cr, 3, 19);
        cairo_close_path(cr);
        setColour(cr, light);
        cairo_fill_preserve(cr);
        setColour(cr, Rgba{0.12, 0.12, 0.16, 1});
        cairo_set_line_width(cr, 2.6);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        cairo_move_to(cr, 10, 9);
        cairo_line_to(cr, 8, 14);
        setColour(cr, kWhite);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    } else {
        // A torn paper scrap with pencil hatching.
        wobblyRoundedRect(cr, 3, 3, 18, 18, 3, 1.2, 41);
        // The preserved path lets the fill and the pencil outline follow the same wobbly line.
        setColour(cr, mid);
        cairo_fill_preserve(cr);
        setColour(cr, Rgba{0.35, 0.35, 0.38, 1});
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
        // Four slanted strokes, 4 apart: the first from (5, 18) to (9, 6), the last from (17, 18)
        // to (21, 6). Each has its own seed, 70 to 73, so they wander differently, yet come out
        // the same on every run. They gather in one path and are stroked together, so the
        // half-clear grey does not darken where strokes meet.
        for (int i = 0; i < 4; ++i) {
            wobblyLine(cr, 5 + i * 4, 18, 9 + i * 4, 6, 0.6, 70 + static_cast<std::uint32_t>(i));
        }
        setColour(cr, Rgba{0.5, 0.5, 0.52, 0.8});
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
    }
    return c.save(out, "anim/fx/shard_" + theme + ".png");
}

// ---- pictures of the named effects -----------------------------------------------------------

bool coin(const std::string& out)
{
    Canvas c(44, 44);
    cairo_t* cr = c.cr();
    c.softShadow([](cairo_t* k) { cairo_arc(k, 22, 23, 19, 0, 2 * kPi); }, 0, 2, 3, Rgba{0.3, 0.15, 0, 0.45});
    cairo_arc(cr, 22, 22, 19, 0, 2 * kPi);
    setLinear(cr, 0, 3, 0, 41, {{0, Rgba::bytes(255, 236, 120)}, {1, Rgba::bytes(230, 150, 10)}});
    cairo_fill(cr);
    cairo_arc(cr, 22, 22, 14, 0, 2 * kPi);
    setColour(cr, Rgba::bytes(200, 120, 0));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    starPath(cr, 22, 22.5, 8, 3.4, 5);
    setColour(cr, Rgba::bytes(255, 246, 190));
    cairo_fill(cr);
    return c.save(out, "anim/fx/coin.png");
}

bool bolt(const std::string& out)
{
    Canvas c(90, 220);
    // One path serves both the glow and the body, so the two cannot drift apart when a corner is
    // moved.
    auto path = [](cairo_t* k) {
        cairo_move_to(k, 58, 4);
        cairo_line_to(k, 18, 112);
        cairo_line_to(k, 46, 112);
        cairo_line_to(k, 26, 216);
        cairo_line_to(k, 76, 92);
        cairo_line_to(k, 48, 92);
        cairo_line_to(k, 70, 4);
        cairo_close_path(k);
    };
    c.softShadow(path, 0, 0, 8, Rgba::bytes(140, 220, 255, 230));
    path(c.cr());
    setLinear(c.cr(), 0, 0, 0, 220, {{0, kWhite}, {0.5, Rgba::bytes(255, 250, 170)}, {1, Rgba::bytes(255, 214, 60)}});
    cairo_fill(c.cr());
    return c.save(out, "anim/fx/bolt.png");
}

bool fireball(const std::string& out)
{
    Canvas c(160, 160);
    cairo_t* cr = c.cr();
    // A puffy cloud of circles in fire colours.
    std::mt19937 rng(77);
    // The ranges keep the cloud inside the picture: a puff reaches at most 34 + 44 = 78 from the
    // centre, within the 80 available. The generator has a fixed seed, so the shape does not
    // change from run to run; changing the number or order of draws changes it.
    std::uniform_real_distribution<double> ua(0, 2 * kPi), ur(18, 44), ud(0, 34);
    cairo_arc(cr, 80, 80, 58, 0, 2 * kPi);
    for (int i = 0; i < 12; ++i) {
        double a = ua(rng), d = ud(rng), r = ur(rng);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 80 + std::cos(a) * d, 80 + std::sin(a) * d, r, 0, 2 * kPi);
    }
    // The circles all turn the same way, so the default winding rule fills them as one shape and
    // overlaps show no seams. One gradient around the picture's centre colours the whole cloud,
    // and its alpha falls to 0 at radius 80.
    setRadial(cr, 80, 80, 0, 80, 80, 80,
              {{0, Rgba::bytes(255, 255, 220)}, {0.35, Rgba::bytes(255, 220, 80)}, {0.7, Rgba::bytes(255, 120, 30)},
               {1, Rgba::bytes(200, 40, 20, 0)}});
    cairo_fill(cr);
    return c.save(out, "anim/fx/fireball.png");
}

bool smoke(const std::string& out)
{
    Canvas c(80, 80);
    cairo_arc(c.cr(), 40, 40, 38, 0, 2 * kPi);
    // The lighter start lies up and to the left of the centre, which gives the puff some volume,
    // and the alpha of 0 at radius 38 hides the circle's edge.
    setRadial(c.cr(), 34, 34, 2, 40, 40, 38,
              {{0, Rgba{0.75, 0.75, 0.8, 0.8}}, {0.7, Rgba{0.55, 0.55, 0.62, 0.45}}, {1, Rgba{0.5, 0.5, 0.55, 0}}});
    cairo_fill(c.cr());
    return c.save(out, "anim/fx/smoke.png");
}

bool halo(const std::string& out)
{
    // Warm light with soft rays: behind rewards and celebrations.
    Canvas c(260, 260);
    cairo_t* cr = c.cr();
    // Sixteen wedges, one every 22.5 degrees. Each is 0.18 radians wide, about 10 degrees, so the
    // gaps between them are slightly wider than the rays. They end at radius 128, where the
    // gradient reaches alpha 0.
    for (int i = 0; i < 16; ++i) {
        double a = i * kPi / 8;
        cairo_move_to(cr, 130, 130);
        cairo_line_to(cr, 130 + std::cos(a - 0.09) * 128, 130 + std::sin(a - 0.09) * 128);
        cairo_line_to(cr, 130 + std::cos(a + 0.09) * 128, 130 + std::sin(a + 0.09) * 128);
        cairo_close_path(cr);
    }
    setRadial(cr, 130, 130, 10, 130, 130, 128, {{0, Rgba::bytes(255, 250, 200, 220)}, {1, Rgba::bytes(255, 210, 80, 0)}});
    cairo_fill(cr);
    // A second, rounder light over the middle hides the point where the wedges meet.
    cairo_arc(cr, 130, 130, 80, 0, 2 * kPi);
    setRadial(cr, 130, 130, 0, 130, 130, 80, {{0, Rgba::bytes(255, 255, 230, 230)}, {1, Rgba::bytes(255, 220, 120, 0)}});
    cairo_fill(cr);
    return c.save(out, "anim/fx/halo.png");
}

bool glowRing(const std::string& out)
{
    // The armed-prop highlight: a golden ring around a 100-point button.
    Canvas c(136, 136);
    cairo_t* cr = c.cr();
    // The same opposite-winding pair of circles as in ring, leaving a band from radius 53 to 60.
    auto ringPath = [](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_arc(k, 68, 68, 60, 0, 2 * kPi);
        cairo_new_sub_path(k);
        cairo_arc_negative(k, 68, 68, 53, 2 * kPi, 0);
    };
    c.softShadow(ringPath, 0, 0, 6, Rgba::bytes(255, 220, 80, 230));
    ringPath(cr);
    setLinear(cr, 0, 8, 0, 128, {{0, Rgba::bytes(255, 250, 200)}, {1, Rgba::bytes(255, 180, 30)}});
    cairo_fill(cr);
    // The glints sit on the diagonals at radius 57, near the middle of the band. With tips of 9
    // they reach 66 from the centre, still inside the half-width of 68.
    for (int i = 0; i < 4; ++i) {
        double a = i * kPi / 2 + kPi / 4;
        sparkPath(cr, 68 + std::cos(a) * 57, 68 + std::sin(a) * 57, 9);
    }
    setColour(cr, kWhite);
    cairo_fill(cr);
    return c.save(out, "anim/fx/glow_ring.png");
}

bool banner(const std::string& out)
{
    Canvas c(440, 140);
    cairo_t* cr = c.cr();
    auto ribbon = [](cairo_t* k) {
        cairo_move_to(k, 20, 40);
        cairo_curve_to(k, 150, 22, 290, 22, 420, 40);
        cairo_line_to(k, 408, 72);
        cairo_line_to(k, 420, 104);
        cairo_curve_to(k, 290, 86, 150, 86, 20, 104);
        cairo_line_to(k, 32, 72);
        cairo_close_path(k);
    };
    c.softShadow(ribbon, 0, 5, 6, Rgba{0.1, 0, 0.2, 0.45});
    ribbon(cr);
    setLinear(cr, 0, 25, 0, 104, {{0, Rgba::bytes(255, 98, 120)}, {1, Rgba::bytes(200, 30, 80)}});
    cairo_fill_preserve(cr);
    setColour(cr, Rgba::bytes(120, 10, 50));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    TextStyle style;
    style.size = 44;
    style.top = Rgba::bytes(255, 255, 230);
    style.bottom = Rgba::bytes(255, 214, 70);
    style.outline = Rgba::bytes(110, 10, 40);
    style.outlineWidth = 4;
    style.shadow = Rgba{0.2, 0, 0.1, 0.5};
    // The ribbon arches, so at x = 220 its edges are at about y = 26.5 and 90.5 rather than the 40
    // and 104 of its ends. The text is therefore centred well above 72, the height of the notches.
    drawText(c, "NEW BEST!", 220, 62, style);
    return c.save(out, "anim/fx/banner_best.png");
}

// Draws one word in the middle of a w x h picture. The text is not fitted to the picture here, so
// the caller must choose a size that leaves room for the outline and the shadow.
bool word(const std::string& out, const std::string& name, const std::string& text, int w, int h, double size,
          const Rgba& top, const Rgba& bottom)
{
    Canvas c(w, h);
    TextStyle style;
    style.size = size;
    style.top = top;
    style.bottom = bottom;
    style.outline = kInk;
    // Outline and shadow grow with the letters: size 40 gives an outline of 3.6 and a shadow drop
    // of 2.4.
    style.outlineWidth = size * 0.09;
    style.shadow = Rgba{0.05, 0.05, 0.2, 0.45};
    style.shadowDy = size * 0.06;
    drawText(c, text, w / 2.0, h / 2.0, style);
    return c.save(out, name);
}

bool title(const std::string& out)
{
    Canvas c(560, 150);
    // The picture size and the numbers given to drawTitleWord must stay the same as in shine, or
    // the moving light will no longer lie on the letters.
    drawTitleWord(c, 280, 75, 540, 96);
    return c.save(out, "anim/fx/title.png");
}

// The shine that sweeps over the title, as frames: each the title's size, a slanted band of
// light at one place along the word, painted only where the letters are (their outlines
// included, their shadow not), so nothing of it shows over the sky. Frame k has the band's
// centre at kShineStartX + k * kShineStepX from the title's centre.
constexpr int kShineFrames = 19;
// Dividing by one less than the frame count puts the first and last frames exactly at both ends,
// -250 and +250, with steps of about 27.8.
constexpr double kShineStartX = -250, kShineStepX = 500.0 / (kShineFrames - 1);

bool shine(const std::string& out)
{
    Canvas letters(560, 150);
    // The letters are drawn once, without their shadow, and serve as the mask for all the frames.
    drawTitleWord(letters, 280, 75, 540, 96, false);
    for (int k = 0; k < kShineFrames; ++k) {
        Canvas c(560, 150);
        cairo_t* cr = c.cr();
        // The band's centre in picture coordinates: 30 in frame 0, 280 in frame 9 and 530 in frame
        // 18. As the band reaches 30 to either side, it just touches the picture's edges at both
        // ends of the sweep.
        const double x = 280 + kShineStartX + k * kShineStepX;
        // The band is drawn into a group of its own, so that it can then be used as the paint that
        // goes through the letters. Drawn directly, it would also cover the gaps between them.
        cairo_push_group(cr);
        // The band leans right at the top, as light catching raised letters.
        cairo_move_to(cr, x - 8, 0);
        cairo_line_to(cr, x + 30, 0);
        cairo_line_to(cr, x + 8, 150);
        cairo_line_to(cr, x - 30, 150);
        cairo_close_path(cr);
        setLinear(cr, x - 30, 0, x + 30, 0, {{0, kWhite.alpha(0)}, {0.5, kWhite.alpha(0.8)}, {1, kWhite.alpha(0)}});
        cairo_fill(cr);
        cairo_pattern_t* band = cairo_pop_group(cr);
        cairo_set_source(cr, band);
        cairo_mask_surface(cr, letters.surface(), 0, 0);
        // Popping the group handed over a reference that has to be released here. The context
        // holds its own reference to the pattern, so this does not disturb it.
        cairo_pattern_destroy(band);
        char name[40];
        // Two digits keep the names in order when sorted and are enough for up to 100 frames.
        std::snprintf(name, sizeof name, "anim/fx/shine_%02d.png", k);
        if (!c.save(out, name)) return false;
    }
    return true;
}

bool loadingCubes(const std::string& out)
{
    const int kinds[] = {1, 4, 6};
    for (int kind : kinds) {
        Canvas c(56, 56);
        paintCube(c, "candy", kind, 28, 28, 52);
        // The number in the name is the cube's kind, not a running count, so the files end in 1, 4
        // and 6.
        if (!c.save(out, "anim/fx/loading_cube_" + std::to_string(kind) + ".png")) return false;
    }
    return true;
}

bool freeBubble(const std::string& out)
{
    Canvas c(150, 116);
    cairo_t* cr = c.cr();
    auto bubble = [](cairo_t* k) {
        roundedRect(k, 6, 6, 138, 80, 34);
        cairo_move_to(k, 50, 80);
        cairo_line_to(k, 40, 110);
        cairo_line_to(k, 76, 84);
        cairo_close_path(k);
    };
    c.softShadow(bubble, 0, 4, 5, Rgba{0.1, 0.05, 0.25, 0.4});
    bubble(cr);
    setLinear(cr, 0, 6, 0, 110, {{0, Rgba::bytes(255, 236, 90)}, {1, Rgba::bytes(255, 160, 20)}});
    cairo_fill_preserve(cr);
    setColour(cr, Rgba::bytes(170, 70, 0));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    roundedRect(cr, 22, 14, 60, 10, 5);
    setColour(cr, kWhite.alpha(0.6));
    cairo_fill(cr);
    TextStyle style;
    style.size = 38;
    style.top = kWhite;
    style.bottom = Rgba::bytes(255, 250, 220);
    style.outline = Rgba::bytes(170, 60, 0);
    style.outlineWidth = 3.5;
    // Centred on the bubble's body, which spans y = 6 to 86, and not on the whole picture, whose
    // lower part holds only the tail.
    drawText(c, "FREE", 75, 47, style);
    return c.save(out, "anim/fx/free_bubble.png");
}

bool particlePictures(const std::string& out)
{
    Canvas spot(64, 64);
    cairo_arc(spot.cr(), 32, 32, 32, 0, 2 * kPi);
    setRadial(spot.cr(), 32, 32, 0, 32, 32, 32,
              {{0, kWhite}, {0.35, kWhite.alpha(0.6)}, {0.75, kWhite.alpha(0.15)}, {1, kWhite.alpha(0)}});
    cairo_fill(spot.cr());
    // The spinning star is the same glint as the explosion's spark, smaller and already coloured
    // pale yellow.
    return spot.save(out, "effect/light_spot.png") && spark(out, "effect/spin_star.png", 32, Rgba::bytes(255, 236, 150));
}

// ---- the explosion sets ------------------------------------------------------------------------

struct ExplosionStyle {
    const char* theme;     // picture theme (shard_<theme>.png)
    const char* armature;  // armature and file name
    // This count drives both the bones and the tracks, and is also part of the seed, so changing
    // it scatters the shards of every kind anew.
    int shards;
    double distance;       // how far the shards fly
    double drop;           // how far they fall at the end (juice drips, paper flutters)
    double spin;           // degrees a shard turns
    int sparks;
    // The length of every movement of the set. Key times are written as fractions of it, so
    // changing it stretches or shortens the whole burst evenly.
    double duration;
};

// Theme and armature are separate because they can differ: the "normal" theme takes
// shard_normal.png but is written as block1.ExportJson. The seeds use shards and distance, which
// differ from row to row as pairs, so the sets do not scatter alike.
const ExplosionStyle kExplosions[] = {
    {"fruit", "fruit", 7, 52, 22, 160, 2, 0.42},
    {"normal", "block1", 8, 58, 6, 240, 2, 0.40},
    {"candy", "candy", 8, 50, 8, 300, 4, 0.45},
    {"cartoon", "cartoon", 6, 62, 0, 200, 3, 0.38},
    {"doodle", "doodle", 6, 46, 14, 120, 2, 0.44},
};

// Writes a number with at most three decimals and no trailing zeros: 52.100 becomes 52.1 and
// 39.000 becomes 39. The fixed decimals guarantee a point, which stops the stripping there, so 100
// does not shrink to 1.
std::string number(double v)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", v);
    std::string s = buffer;
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    // A tiny negative value such as -0.0001 prints as -0.000 and is stripped to -0; write it as
    // plain 0.
    if (s == "-0") s = "0";
    return s;
}

// Turns channels from 0 to 1 into a JSON list from 0 to 255, leaving alpha out. Rounding to
// nearest matters, because a product a hair below a whole number would otherwise lose one step.
// Nothing is clamped, so the channels must already be in range.
std::string colour(const Rgba& c)
{
    return "[" + std::to_string(static_cast<int>(std::lround(c.r * 255))) + ", " +
           std::to_string(static_cast<int>(std::lround(c.g * 255))) + ", " +
           std::to_string(static_cast<int>(std::lround(c.b * 255))) + "]";
}

// Builds the file's text for one style: first the list of bones, then one movement per kind, named
// by its number. The track names must repeat the bone names, so both parts loop over the same
// shard and spark counts.
std::string explosionJson(const ExplosionStyle& s)
{
    const std::string shardPicture = std::string("anim/fx/shard_") + s.theme + ".png";
    std::ostringstream j;
    j << "{\n  \"armatures\": [{\n    \"name\": \"" << s.armature << "\",\n    \"bones\": [\n";
    // Every bone starts with opacity 0 and is made visible only by the keys of a movement. The z
    // values put the shards over flash and ring, and the sparks on top.
    j << "      {\"name\": \"flash\", \"picture\": \"anim/fx/flash.png\", \"z\": 0, \"opacity\": 0},\n";
    j << "      {\"name\": \"ring\", \"picture\": \"anim/fx/ring.png\", \"z\": 1, \"opacity\": 0}";
    for (int i = 0; i < s.shards; ++i) {
        // The separator comes before each further bone, as ring is written without one. The list
        // therefore stays valid JSON even for a style with no shards or sparks.
        j << ",\n      {\"name\": \"shard" << i << "\", \"picture\": \"" << shardPicture << "\", \"z\": 2, \"opacity\": 0}";
    }
    for (int i = 0; i < s.sparks; ++i) {
        j << ",\n      {\"name\": \"spark" << i << "\", \"picture\": \"anim/fx/spark.png\", \"z\": 3, \"opacity\": 0}";
    }
    j << "\n    ],\n    \"movements\": [";
    const double d = s.duration;
    for (int kind = 1; kind <= kKindCount; ++kind) {
        const Rgba base = kindColour(kind);
        // A fresh generator per kind keeps each movement's scatter independent of the others. For
        // fruit, kind 1, the seed is 131 + 49 + 52 = 232.
        std::mt19937 rng(static_cast<std::uint32_t>(kind * 131 + s.shards * 7 + static_cast<int>(s.distance)));
        std::uniform_real_distribution<double> jitter(-0.35, 0.35), reach(0.8, 1.15), turn(0.6, 1.2);
        j << (kind > 1 ? "," : "") << "\n      {\"name\": \"" << kind << "\", \"duration\": " << number(d)
          << ", \"loop\": false, \"blend\": 0, \"tracks\": {\n";
        // Flash and ring stay near the cell's size: a hundred explosions at once must stay cheap
        // to fill, and a burst reads better when it does not swamp the neighbouring cells.
        j << "        \"flash\": [{\"time\": 0, \"scale\": 0.3, \"opacity\": 240, \"color\": " << colour(base.lighter(0.6))
          << ", \"ease\": \"quadOut\"}, {\"time\": " << number(d * 0.25) << ", \"scale\": 0.9, \"opacity\": 190}, "
          << "{\"time\": " << number(d * 0.6) << ", \"scale\": 1.1, \"opacity\": 0}],\n";
        j << "        \"ring\": [{\"time\": 0, \"scale\": 0.25, \"opacity\": 255, \"color\": " << colour(base.lighter(0.2))
          << ", \"ease\": \"quadOut\"}, {\"time\": " << number(d * 0.7) << ", \"scale\": 1.05, \"opacity\": 0}]";
        for (int i = 0; i < s.shards; ++i) {
            // Shards are spread evenly and then nudged by up to 0.35 radians. Even with 8 shards,
            // 0.785 apart, two neighbours moving towards each other keep 0.085 between them, so
            // they never swap places. The draws come in a fixed order, angle, reach and turn;
            // inserting another would change all that follow.
            const double a = 2 * kPi * i / s.shards + jitter(rng);
            const double r = s.distance * reach(rng);
            // Odd shards turn the other way, so the burst does not look as if it rotates as a
            // whole.
            const double spin = s.spin * turn(rng) * (i % 2 ? -1 : 1);
            // By 45% of the time a shard has covered 75% of its way, which makes the burst fast at
            // first and slow later.
            const double x1 = std::cos(a) * r * 0.75, y1 = std::sin(a) * r * 0.75;
            // The drop counts only at the last key and is subtracted, since y points up in the
            // movement data, unlike in the drawings. A fruit shard at angle 0 with reach 1 goes
            // from (0, 0) through (39, 0) to (52, -22).
            const double x2 = std::cos(a) * r, y2 = std::sin(a) * r - s.drop;
            j << ",\n        \"shard" << i << "\": [{\"time\": 0, \"x\": 0, \"y\": 0, \"scale\": 1.1, \"rotation\": 0, "
              << "\"opacity\": 255, \"color\": " << colour(base) << ", \"ease\": \"quadOut\"}, {\"time\": "
              << number(d * 0.45) << ", \"x\": " << number(x1) << ", \"y\": " << number(y1) << ", \"scale\": 0.9, "
              << "\"rotation\": " << number(spin * 0.6) << ", \"ease\": \"quadIn\"}, {\"time\": " << number(d)
              << ", \"x\": " << number(x2) << ", \"y\": " << number(y2) << ", \"scale\": 0.45, \"rotation\": "
              << number(spin) << ", \"opacity\": 0}]";
        }
        for (int i = 0; i < s.sparks; ++i) {
            // The half step starts the sparks off the first shard's direction: with four of them
            // they aim at 45, 135, 225 and 315 degrees before the nudge. They do not travel but
            // flash up at 45% of the shard distance.
            const double a = 2 * kPi * (i + 0.5) / s.sparks + jitter(rng);
            const double r = s.distance * 0.45;
            // Sparks light up one after another, starting between 10% and 25% of the duration.
            // Each lasts another 35%, so the last is gone before 60%, while the shards are still
            // flying.
            const double t0 = d * (0.1 + 0.15 * i / s.sparks);
            j << ",\n        \"spark" << i << "\": [{\"time\": 0, \"opacity\": 0, \"scale\": 0.2, \"x\": "
              << number(std::cos(a) * r) << ", \"y\": " << number(std::sin(a) * r) << "}, {\"time\": " << number(t0)
              << ", \"opacity\": 255, \"scale\": 0.7, \"ease\": \"quadOut\"}, {\"time\": " << number(t0 + d * 0.35)
              << ", \"opacity\": 0, \"scale\": 0.3, \"rotation\": 90}]";
        }
        j << "\n      }}";
    }
    j << "\n    ]\n  }]\n}\n";
    return j.str();
}

// Writes `text` to `name` under `out`, making missing folders first and replacing an existing
// file. Binary mode keeps the line ends the same on every platform.
bool writeText(const std::string& out, const std::string& name, const std::string& text)
{
    std::filesystem::path path = std::filesystem::path(out) / name;
    std::error_code ec;
    // The error code is not examined here, as a folder that could not be made shows up when the
    // file fails to open below.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream file(path, std::ios::binary);
    file << text;
    // Closing before the test flushes the buffer, so an error that appears only then, such as a
    // full disk, is still reported.
    file.close();
    if (!file) {
        std::fprintf(stderr, "contentgen: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

bool explosionSets(const std::string& out)
{
    // Each style needs its shard picture and the JSON that names it, so both are written together,
    // and the first failure ends the run.
    for (const ExplosionStyle& style : kExplosions) {
        if (!shard(out, style.theme)) return false;
        if (!writeText(out, std::string("anim/") + style.armature + ".ExportJson", explosionJson(style))) return false;
    }
    return true;
}

} // namespace

// Each step draws on its own canvas and needs nothing from the ones before. The chain stops at the
// first failure and returns false, leaving the files already written in place.
bool generateEffectPictures(const std::string& out)
{
    const Rgba paleGold = Rgba::bytes(255, 230, 140);
    // The spark here is near white so that it can take a tint, and its name must match the one
    // explosionJson writes into the bones.
    return flash(out) && ring(out) && spark(out, "anim/fx/spark.png", 40, Rgba{0.92, 0.92, 0.92, 1}) && star(out) &&
           dot(out) && ray(out) && coin(out) && bolt(out) && fireball(out) && smoke(out) && halo(out) &&
           glowRing(out) && banner(out) && title(out) && shine(out) && loadingCubes(out) && freeBubble(out) &&
           word(out, "anim/fx/loading_word.png", "LOADING", 300, 64, 40, kWhite, paleGold) &&
           word(out, "anim/fx/reward_word.png", "REWARD!", 320, 80, 52, Rgba::bytes(255, 255, 220), kGold) &&
           particlePictures(out) && explosionSets(out);
}

} // namespace contentgen
