/*
 * Supplies the shapes, colour sources and text that the picture painters share, all working on a
 * cairo context. The shape functions only extend the context's current path; the caller then sets
 * a source and fills, strokes or clips. Text goes the whole way: a line is measured on a scratch
 * context, placed about a centre, and painted as shadow, outline and gradient fill in that order.
 * Measuring and drawing must use the same font settings, so both go through one font selector. The
 * wobbly shapes take a seed, and the same seed repeats the same outline.
 */
#include "Draw.hpp"

#include "FontFace.hpp"

#include <algorithm>
#include <cmath>
#include <random>

namespace contentgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

void addStops(cairo_pattern_t* p, const std::vector<GradientStop>& stops)
{
    for (const GradientStop& s : stops)
        cairo_pattern_add_color_stop_rgba(p, s.offset, s.colour.r, s.colour.g, s.colour.b,
                                          s.colour.a);
}

// Adds the glyphs of one line of text to the path with its baseline starting at (x, y).
void textLinePath(cairo_t* cr, const std::string& text, double x, double y, double tracking)
{
    // Untracked text goes to cairo as one string. With tracking it is placed byte by byte, so
    // tracked text must be plain ASCII.
    if (tracking == 0) {
        cairo_move_to(cr, x, y);
        cairo_text_path(cr, text.c_str());
        return;
    }
    for (char c : text) {
        const char s[2] = {c, 0};
        cairo_text_extents_t e;
        cairo_text_extents(cr, s, &e);
        cairo_move_to(cr, x, y);
        cairo_text_path(cr, s);
        // The extra spacing after the last glyph only moves x, so the visible width matches
        // textWidth, which counts one gap fewer than there are characters.
        x += e.x_advance + tracking;
    }
}

} // namespace

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // The radius is held between 0 and half the shorter side: a 40 x 10 box asked for 8 gets 5 and
    // becomes a pill.
    r = std::max(0.0, std::min(r, std::min(w, h) / 2));
    // Without a new sub-path the first arc would be joined by a line to any earlier point. It also
    // lets several shapes share one path, as an even-odd fill needs.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation)
{
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double r = (i % 2 == 0) ? outer : inner;
        // Angles grow clockwise because y points down, and the quarter turn back puts the first
        // tip straight up. Four points give eight vertices 45 degrees apart, alternating outer and
        // inner.
        const double a = rotation - kPi / 2 + i * kPi / points;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void polygonPath(cairo_t* cr, double cx, double cy, double r, int sides, double rotation)
{
    cairo_new_sub_path(cr);
    for (int i = 0; i < sides; ++i) {
        // The first corner points up: a triangle has its corners at -90, 30 and 150 degrees.
        const double a = rotation - kPi / 2 + i * 2 * kPi / sides;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void wobblyRoundedRect(cairo_t* cr, double x, double y, double w, double h, double r,
                       double amplitude, std::uint32_t seed)
{
    // Walk the outline in small steps and push each point in or out by a smoothed random
    // offset; the ends meet again because the offset is faded back to the first one.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> jitter(-amplitude, amplitude);
    r = std::max(0.0, std::min(r, std::min(w, h) / 2));
    const double straightW = w - 2 * r, straightH = h - 2 * r;
    const double arc = kPi * r / 2;
    const double perimeter = 2 * straightW + 2 * straightH + 4 * arc;
    // About one step per 4 units, but at least 24 so small shapes stay round. A 44 x 44 box with
    // radius 6 has a perimeter near 165.7 and gets 41 steps.
    const int steps = std::max(24, static_cast<int>(perimeter / 4));
    double offset = 0, target = jitter(rng);
    const double first = offset;
    cairo_new_sub_path(cr);
    for (int i = 0; i < steps; ++i) {
        double d = perimeter * i / steps;
        double px = 0, py = 0, nx = 0, ny = 0;
        // Segments in order: top, top-right arc, right, bottom-right arc, bottom, ...
        auto corner = [&](double cx, double cy, double a0, double t) {
            const double a = a0 + t / arc * (kPi / 2);
            nx = std::cos(a);
            ny = std::sin(a);
            px = cx + r * nx;
            py = cy + r * ny;
        };
        // Each failed test takes that segment's length off d, so d is always the distance into the
        // segment being tried and the order of tests must follow the outline. In the 44 x 44 box,
        // d = 40 passes the 32-long top and lies 8 into the 9.42-long arc, at about -13.6 degrees.
        if (d < straightW) {
            px = x + r + d; py = y; nx = 0; ny = -1;
        } else if ((d -= straightW) < arc) {
            corner(x + w - r, y + r, -kPi / 2, d);
        } else if ((d -= arc) < straightH) {
            px = x + w; py = y + r + d; nx = 1; ny = 0;
        } else if ((d -= straightH) < arc) {
            corner(x + w - r, y + h - r, 0, d);
        } else if ((d -= arc) < straightW) {
            px = x + w - r - d; py = y + h; nx = 0; ny = 1;
        } else if ((d -= straightW) < arc) {
            corner(x + r, y + h - r, kPi / 2, d);
        } else if ((d -= arc) < straightH) {
            px = x; py = y + h - r - d; nx = -1; ny = 0;
        } else {
            d -= straightH;
            // Rounding could carry d slightly past the end of the last arc, so it is capped there.
            corner(x + r, y + r, kPi, std::min(d, arc));
        }
        if (i % 6 == 0)
            target = jitter(rng);
        // Moving 30% of the way to the target each step smooths the jitter and keeps the offset
        // within the amplitude.
        offset += (target - offset) * 0.3;
        // The fade covers the last eight steps: 1 at eight steps from the end, 1/8 at the last
        // point, so the closing line makes no visible jump.
        const double fade = std::min(1.0, (steps - i) / 8.0);
        const double o = first + (offset - first) * fade;
        cairo_line_to(cr, px + nx * o, py + ny * o);
    }
    cairo_close_path(cr);
}

void wobblyLine(cairo_t* cr, double x0, double y0, double x1, double y1, double amplitude,
                std::uint32_t seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> jitter(-amplitude, amplitude);
    const double len = std::hypot(x1 - x0, y1 - y0);
    const int steps = std::max(4, static_cast<int>(len / 4));
    // Unit normal of the line. A zero-length line gets a zero normal instead of a division by
    // zero.
    const double nx = len > 0 ? -(y1 - y0) / len : 0, ny = len > 0 ? (x1 - x0) / len : 0;
    double offset = 0, target = jitter(rng);
    // Starts a separate sub-path, so many lines can be gathered and stroked once, as the doodle
    // hatching does.
    cairo_move_to(cr, x0, y0);
    for (int i = 1; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        if (i % 3 == 0)
            target = jitter(rng);
        offset += (target - offset) * 0.35;
        // Both ends land exactly on the given points; only the points between them wander.
        const double o = (i == steps) ? 0 : offset;
        cairo_line_to(cr, x0 + (x1 - x0) * t + nx * o, y0 + (y1 - y0) * t + ny * o);
    }
}

void setColour(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void setLinear(cairo_t* cr, double x0, double y0, double x1, double y1,
               const std::vector<GradientStop>& stops)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    addStops(p, stops);
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so this releases only the local one.
    cairo_pattern_destroy(p);
}

void setRadial(cairo_t* cr, double x0, double y0, double r0, double x1, double y1, double r1,
               const std::vector<GradientStop>& stops)
{
    cairo_pattern_t* p = cairo_pattern_create_radial(x0, y0, r0, x1, y1, r1);
    addStops(p, stops);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void selectBoldFont(cairo_t* cr, double size)
{
    cairo_set_font_face(cr, FontFace::bold().face());
    cairo_set_font_size(cr, size);
    cairo_font_options_t* opt = cairo_font_options_create();
    // With hinting off, glyph widths grow in proportion to the size, which fitTextSize relies on
    // when it scales.
    cairo_font_options_set_hint_style(opt, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(opt, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, opt);
    cairo_font_options_destroy(opt);
}

double textWidth(const std::string& text, double size, double tracking)
{
    // Measuring needs a context but no pixels, so a 1 x 1 surface is enough, and the caller's
    // context and its scale stay out of it.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(s);
    selectBoldFont(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    // The length becomes a double before 1 is taken off, so empty text gives -1, raised to 0, and
    // not a huge unsigned number.
    return e.x_advance + tracking * std::max<double>(0, static_cast<double>(text.size()) - 1);
}

double fitTextSize(const std::string& text, double size, double maxWidth, double tracking)
{
    const double w = textWidth(text, size, tracking);
    // Only ever shrinks: untracked text 400 wide at size 50 with a limit of 330 becomes 41.25.
    // Text without width keeps its size, which avoids dividing by zero.
    return w <= maxWidth || w <= 0 ? size : size * maxWidth / w;
}

void drawText(Canvas& canvas, const std::string& text, double cx, double cy,
              const TextStyle& style)
{
    drawTextLines(canvas, {text}, cx, cy, 0, style);
}

void drawTextLines(Canvas& canvas, const std::vector<std::string>& lines, double cx, double cy,
                   double lineGap, const TextStyle& style)
{
    // Without a font or any lines the canvas is left untouched.
    if (!FontFace::bold().face() || lines.empty())
        return;
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    selectBoldFont(cr, style.size);
    cairo_text_extents_t cap;
    cairo_text_extents(cr, "H", &cap);
    // The bearing is negative above the baseline. Centring on the height of a capital keeps a line
    // in place whether or not it has descenders.
    const double capHeight = -cap.y_bearing;
    // With two lines, a gap of 40, cy = 60 and capitals 24 high, the baselines are 52 and 92, so
    // the block runs from 28 to 92 around 60.
    const double firstBaseline =
        cy + capHeight / 2 - lineGap * (static_cast<double>(lines.size()) - 1) / 2;

    auto path = [&](cairo_t* c) {
        selectBoldFont(c, style.size);
        for (size_t i = 0; i < lines.size(); ++i) {
            const double w = textWidth(lines[i], style.size, style.tracking);
            textLinePath(c, lines[i], cx - w / 2, firstBaseline + lineGap * i, style.tracking);
        }
    };
    if (style.shadow.a > 0) {
        // The shadow is cast by the outlined shape, not just the glyphs.
        const double grow = style.outlineWidth;
        canvas.softShadow(
            [&](cairo_t* c) {
                path(c);
                if (grow > 0) {
                    cairo_set_line_width(c, grow * 2);
                    cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
                    // The stroke paints the outline's share of the shadow and keeps the glyph path
                    // for softShadow, which is given just a path by its other users.
                    cairo_stroke_preserve(c);
                }
            },
            style.shadowDx, style.shadowDy, style.shadowBlur, style.shadow);
    }
    // cairo_save does not cover the path, so anything left in it would be painted along with the
    // text.
    cairo_new_path(cr);
    path(cr);
    if (style.outlineWidth > 0 && style.outline.a > 0) {
        setColour(cr, style.outline);
        // A stroke is centred on the glyph edge, so twice the width is needed to show the full
        // outline outside. The inner half is covered by the fill, which must come after it.
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    const double top = firstBaseline - capHeight;
    const double bottom = firstBaseline + lineGap * (static_cast<double>(lines.size()) - 1);
    // One gradient spans the whole block, from the top of the first line's capitals to the last
    // baseline, rather than restarting on each line. The span is kept at 1 or more.
    setLinear(cr, 0, top, 0, std::max(bottom, top + 1),
              {{0, style.top}, {1, style.bottom}});
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace contentgen
