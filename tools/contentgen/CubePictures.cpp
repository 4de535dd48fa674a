// The cube pictures: for each theme and kind, the body "block/NAME_K_0.png" and the overlay
// "block/NAME_K.png" the cube lays over itself (gloss and the kind's mark). Both are 50 x 50:
// the board's cells are 50 points and cubes sit on them at scale 1.
//
// Each theme has its own construction so the five are told apart at a glance; within a
// theme the kinds differ by colour and by mark.

#include "Canvas.hpp"
#include "Draw.hpp"
#include "Marks.hpp"
#include "PictureSets.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace contentgen {

namespace {

constexpr int kCube = 50;
constexpr double kPi = 3.14159265358979323846;

// The body fills the cell but for a 2-point margin, so neighbouring cubes read as separate.
constexpr double kInset = 2;
constexpr double kBody = kCube - 2 * kInset;

struct CubeStyle {
    const char* name;
    void (*body)(Canvas&, int kind);
    void (*overlay)(Canvas&, int kind);
};

// ---- normal: classic bevelled blocks -------------------------------------------------------

void normalBody(Canvas& c, int kind)
{
    cairo_t* cr = c.cr();
    const Rgba base = kindColour(kind);
    const double x0 = kInset, y0 = kInset, x1 = kInset + kBody, y1 = kInset + kBody;
    const double bevel = 6;
    roundedRect(cr, x0, y0, kBody, kBody, 3);
    setColour(cr, base.darker(0.45));
    cairo_fill(cr);
    const double ix0 = x0 + 1, iy0 = y0 + 1, ix1 = x1 - 1, iy1 = y1 - 1;
    auto quad = [&](double ax, double ay, double bx, double by, double cx, double cy, double dx,
                    double dy, const Rgba& col) {
        cairo_move_to(cr, ax, ay);
        cairo_line_to(cr, bx, by);
        cairo_line_to(cr, cx, cy);
        cairo_line_to(cr, dx, dy);
        cairo_close_path(cr);
        setColour(cr, col);
        cairo_fill(cr);
    };
    const double fx0 = ix0 + bevel, fy0 = iy0 + bevel, fx1 = ix1 - bevel, fy1 = iy1 - bevel;
    quad(ix0, iy0, ix1, iy0, fx1, fy0, fx0, fy0, base.lighter(0.45)); // top
    quad(ix0, iy0, fx0, fy0, fx0, fy1, ix0, iy1, base.lighter(0.2));  // left
    quad(ix1, iy0, ix1, iy1, fx1, fy1, fx1, fy0, base.darker(0.18));  // right
    quad(ix0, iy1, fx0, fy1, fx1, fy1, ix1, iy1, base.darker(0.32));  // bottom
    cairo_rectangle(cr, fx0, fy0, fx1 - fx0, fy1 - fy0);
    setLinear(cr, 0, fy0, 0, fy1, {{0, base.lighter(0.1)}, {1, base.darker(0.04)}});
    cairo_fill(cr);
}

void normalOverlay(Canvas& c, int kind)
{
    cairo_t* cr = c.cr();
    const Rgba base = kindColour(kind);
    const double cx = kCube / 2.0, cy = kCube / 2.0;
    // An embossed mark: a light edge below, the dark mark pressed into the face above it.
    markPath(cr, kind, cx, cy + 1, 19);
    setColour(cr, base.lighter(0.55).alpha(0.9));
    cairo_fill(cr);
    markPath(cr, kind, cx, cy, 19);
    setColour(cr, base.darker(0.38));
    cairo_fill(cr);
    // A glint on the top bevel.
    roundedRect(cr, kInset + 5, kInset + 2.5, 14, 2.5, 1.25);
    setColour(cr, Rgba{1, 1, 1, 0.75});
    cairo_fill(cr);
}

// ---- fruit: juicy rounded, a leaf on top ---------------------------------------------------

void fruitBody(Canvas& c, int kind)
{
    cairo_t* cr = c.cr();
    const Rgba base = kindColour(kind);
    auto body = [](cairo_t* k) { roundedRect(k, kInset + 1, kInset + 3, kBody - 2, kBody - 3, 15); };
    c.softShadow(body, 0, 1.5, 2, base.darker(0.6).alpha(0.55));
    body(cr);
    setRadial(cr, 18, 17, 2, 25, 27, 30,
              {{0, base.lighter(0.45)}, {0.45, base}, {1, base.darker(0.3)}});
    cairo_fill_preserve(cr);
    setColour(cr, base.darker(0.35));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void fruitOverlay(Canvas& c, int kind)
{
    cairo_t* cr = c.cr();
    const Rgba base = kindColour(kind);
    // Juicy highlight: a soft white crescent along the top-left.
    cairo_save(cr);
    cairo_translate(cr, 17, 15);
    cairo_rotate(cr, -0.5);
    cairo_scale(cr, 1.0, 0.55);
    cairo_arc(cr, 0, 0, 10, 0, 2 * kPi);
    cairo_restore(cr);
    setRadial(cr, 17, 14, 1, 17, 15, 11, {{0, Rgba{1, 1, 1, 0.85}}, {1, Rgba{1, 1, 1, 0}}});
    cairo_fill(cr);
    // Stem and leaf at the top right.
    const Rgba leaf = (kind == 4) ? Rgba::bytes(30, 120, 40) : Rgba::bytes(70, 178, 60);
    cairo_move_to(cr, 33, 10);
    cairo_curve_to(cr, 33, 7, 34, 4, 36, 2.5);
    setColour(cr, Rgba::bytes(110, 70, 40));
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, 35, 5);
    cairo_curve_to(cr, 38, 0.5, 45, 1, 47, 4);
    cairo_curve_to(cr, 44, 8, 38, 8.5, 35, 5);
    cairo_close_path(cr);
    setLinear(cr, 35, 2, 47, 8, {{0, leaf.lighter(0.3)}, {1, leaf}});
    cairo_fill_preserve(cr);
    setColour(cr, leaf.darker(0.4));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // The mark, white with a soft coloured shadow, slightly below centre.
    const double cx = 25, cy = 28;
    c.softShadow([&](cairo_t* k) { markPath(k, kind, cx, cy, 17); }, 0, 1.2, 1.5,
                 base.darker(0.5).alpha(0.7));
    markPath(cr, kind, cx, cy, 17);
    setColour(cr, Rgba{1, 1, 1, 0.95});
    cairo_fill(cr);
    // Two seed dots: the fruity detail.
    for (int i = 0; i < 2; ++i) {
        cairo_arc(cr, 12 + i * 26, 38 - i * 2, 1.3, 0, 2 * kPi);
        setColour(cr, base.lighter(0.6).alpha(0.8));
        cairo_fill(cr);
    }
}

// ---- candy: glossy with stripes ------------------------------------------------------------

void candyBody(Canvas& c, int kind)
{
    cairo_t* cr = c.cr();
    const Rgba base = kindColour(kind);
    auto body = [](cairo_t* k) { roundedRect(k, kInset, kInset, kBody, kBody, 11); };
    body(cr);
    setLinear(cr, 0, kInset, 0, kInset + kBody,
              {{0, base.lighter(0.25)}, {0.5, base}, {1, base.darker(0.2)}});
    cairo_fill(cr);
    // Diagonal candy stripes, clipped to the body.
    cairo_save(cr);
    body(cr);
    cairo_clip(cr);
    for (int i = -60; i < 60; i += 12) {
        cairo_move_to(cr, i, 0);
        cairo_line_to(cr, i + 6, 0);
        cairo_line_to(cr, i + 6 + 50, 50);
        cairo_line_to(cr, i + 50, 50);
        cairo_close_path(cr);
    }
    setColour(cr, Rgba{1, 1, 1, 0.24});
    cairo_fill(cr);
    cairo_restore(cr);
    body(cr);
    setColour(cr, base.darker(0.35));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void candyOverlay(Canvas& c, int kind)
{
    cairo_t* cr = c.cr();
    const Rgba base = kindColour(kind);
    // The glass gloss over the upper half.
    roundedRect(cr, kInset + 3, kInset + 2.5, kBody - 6, kBody * 0.46, 9);
    setLinear(cr, 0, kInset + 2, 0, kInset + 2 + kBody * 0.46,
              {{0, Rgba{1, 1, 1, 0.75}}, {1, Rgba{1, 1, 1, 0.08}}});
    cairo_fill(cr);
    // The mark: white with a darker rim so it holds on the stripes.
    const double cx = 25, cy = 26.5;
    markPath(cr, kind, cx, cy, 19);
    setColour(cr, base.darker(0.45));
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setColour(cr, Rgba{1, 1, 1, 1});
    cairo_fill(cr);
    // A sparkle.
    starPath(cr, 40, 10, 4, 1.2, 4);
    setColour(cr, Rgba{1, 1, 1, 0.95});
    cairo_fill(cr);
}

// ---- cartoon: flat colours, thick dark outline ---------------------------------------------

const Rgba kInk = Rgba::bytes(40, 30, 56);

void cartoonBody(Canvas& c, int kind)
{
    cairo_t* cr = c.cr();
    const Rgba base = kindColour(kind);
    const double x = kInset + 1.5, y = kInset + 1.5, s = kBody - 3;
    roundedRect(cr, x, y, s, s, 9);
    setColour(cr, base);
    cairo_fill(cr);
    // One flat shadow tone along the bottom and right, no gradient.
    cairo_save(cr);
    roundedRect(cr, x, y, s, s, 9);
    cairo_clip(cr);
    roundedRect(cr, x - 6, y - 6, s, s, 12);
    cairo_rectangle(cr, 0, 0, kCube, kCube);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColour(cr, base.darker(0.22));
    cairo_fill(cr);
    cairo_restore(cr);
    roundedRect(cr, x, y, s, s, 9);
    setColour(cr, kInk);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
}

void cartoonOverlay(Canvas& c, int kind)
{
    cairo_t* cr = c.cr();
    // Flat highlight: a bar and a dot in the top-left corner.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 3.5);
    cairo_arc(cr, 18, 18, 8, kPi * 1.05, kPi * 1.45);
    setColour(cr, Rgba{1, 1, 1, 0.9});
    cairo_stroke(cr);
    cairo_arc(cr, 22.5, 9.5, 1.8, 0, 2 * kPi);
    cairo_fill(cr);
    // The mark, white with the same ink outline as the body.
    markPath(cr, kind, 26, 27, 18);
    setColour(cr, kInk);
    cairo_set_line_width(cr, 4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setColour(cr, Rgba{1, 1, 1, 1});
    cairo_fill(cr);
}

// ---- doodle: hand-drawn on paper -----------------------------------------------------------

const Rgba kPencil = Rgba::bytes(52, 52, 70);

void doodleBody(Canvas& c, int kind)
{
    cairo_t* cr = c.cr();
    const Rgba base = kindColour(kind);
    const std::uint32_t seed = 7000 + static_cast<std::uint32_t>(kind) * 31;
    auto paper = [&](cairo_t* k) { wobblyRoundedRect(k, kInset + 1, kInset + 1, kBody - 2, kBody - 2, 6, 1.0, seed); };
    // Paper with a light wash of the kind's colour.
    paper(cr);
    setColour(cr, Rgba::bytes(252, 247, 232));
    cairo_fill(cr);
    paper(cr);
    setColour(cr, base.alpha(0.62));
    cairo_fill(cr);
    // Pencil hatching in the full colour.
    cairo_save(cr);
    paper(cr);
    cairo_clip(cr);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = -44; i < 50; i += 5)
        wobblyLine(cr, i, 50, i + 46, 2, 0.7, seed + static_cast<std::uint32_t>(i + 100));
    setColour(cr, base.darker(0.1).alpha(0.9));
    cairo_stroke(cr);
    cairo_restore(cr);
    c.addGrain(seed, 0.06, 0, 0, c.width(), c.height());
    // A sketchy outline: two passes that do not quite agree.
    cairo_set_line_width(cr, 1.8);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    wobblyRoundedRect(cr, kInset + 1, kInset + 1, kBody - 2, kBody - 2, 6, 1.0, seed);
    setColour(cr, base.darker(0.5));
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.0);
    wobblyRoundedRect(cr, kInset + 1.5, kInset + 0.5, kBody - 2.5, kBody - 2, 7, 1.4, seed + 1);
    setColour(cr, base.darker(0.5).alpha(0.6));
    cairo_stroke(cr);
}

void doodleOverlay(Canvas& c, int kind)
{
    cairo_t* cr = c.cr();
    // The mark as a paper cut-out with a pencil outline, slightly tilted as if hand-placed.
    cairo_save(cr);
    cairo_translate(cr, 25, 25.5);
    cairo_rotate(cr, (kind % 2 == 0 ? 1 : -1) * 0.08);
    markPath(cr, kind, 0, 0, 20);
    cairo_restore(cr);
    setColour(cr, Rgba::bytes(255, 252, 240));
    cairo_fill_preserve(cr);
    setColour(cr, kPencil);
    cairo_set_line_width(cr, 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // A pencil tick of highlight in the corner.
    cairo_set_line_width(cr, 1.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    wobblyLine(cr, 8, 14, 14, 8, 0.4, 91u + static_cast<std::uint32_t>(kind));
    setColour(cr, Rgba{1, 1, 1, 0.9});
    cairo_stroke(cr);
}

const CubeStyle kStyles[] = {
    {"fruit", fruitBody, fruitOverlay},
    {"normal", normalBody, normalOverlay},
    {"candy", candyBody, candyOverlay},
    {"cartoon", cartoonBody, cartoonOverlay},
    {"doodle", doodleBody, doodleOverlay},
};

const CubeStyle* findStyle(const std::string& theme)
{
    for (const CubeStyle& style : kStyles)
        if (theme == style.name)
            return &style;
    return nullptr;
}

} // namespace

void paintCube(Canvas& target, const std::string& theme, int kind, double cx, double cy,
               double size, double angle)
{
    const CubeStyle* style = findStyle(theme);
    if (!style)
        return;
    // Drawn at the target size (the cube's shapes are vector paths in a 50-unit box), so big
    // cubes stay sharp.
    const int px = std::max(1, static_cast<int>(std::ceil(size)));
    Canvas cube(px, px);
    cairo_scale(cube.cr(), px / static_cast<double>(kCube), px / static_cast<double>(kCube));
    style->body(cube, kind);
    style->overlay(cube, kind);
    cairo_surface_flush(cube.surface());
    cairo_t* cr = target.cr();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, size / px, size / px);
    cairo_set_source_surface(cr, cube.surface(), -px / 2.0, -px / 2.0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

bool drawCubePictures(const std::string& out)
{
    for (const CubeStyle& style : kStyles) {
        for (int kind = 1; kind <= kKindCount; ++kind) {
            const std::string stem = std::string("block/") + style.name + "_" + std::to_string(kind);
            Canvas body(kCube, kCube);
            style.body(body, kind);
            if (!body.save(out, stem + "_0.png"))
                return false;
            Canvas overlay(kCube, kCube);
            style.overlay(overlay, kind);
            if (!overlay.save(out, stem + ".png"))
                return false;
        }
    }
    return true;
}

} // namespace contentgen
