/*
 * Draws each pictogram from plain cairo shapes placed at fractions of one size around a centre
 * point, so the same code serves every size. paintIcon clears the path and then either builds the
 * shape in its own switch or passes the same centre and size to a helper. The helpers paint in the
 * context's current source and finish each shape with a fill or stroke, which empties the path for
 * the next one. Line width, cap and join are mostly left changed, while fill rule and transform
 * changes are wrapped in save and restore. paintOffSlash stands apart: it sets its own colours and
 * restores the context's settings.
 */
#include "Icons.hpp"

#include "Draw.hpp"
#include "Rgba.hpp"

#include <cmath>

namespace contentgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// An arc of radius r from a0 to a1 with an arrow head at a1 (clockwise in screen space).
void arrowArc(cairo_t* cr, double cx, double cy, double r, double a0, double a1, double width)
{
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, a0, a1);
    cairo_stroke(cr);
    // The point where the stroke ends, which the head is built around. With s = 100, Replay passes
    // r = 32 and width = 13, so the tip lies 24.7 beyond this point and the base is 39 wide, three
    // times the stroke.
    const double hx = cx + r * std::cos(a1), hy = cy + r * std::sin(a1);
    // Tangent direction of a clockwise arc at a1.
    const double tx = -std::sin(a1), ty = std::cos(a1);
    // The outward radial direction at a1, at right angles to the tangent; the head's two base
    // corners lie along it.
    const double nx = std::cos(a1), ny = std::sin(a1);
    const double len = width * 1.9, half = width * 1.5;
    cairo_move_to(cr, hx + tx * len, hy + ty * len);
    // The base is pulled back by 0.3 of the width so that the head overlaps the stroke. The
    // stroke's round cap reaches only half a width forward and stays hidden inside the head.
    cairo_line_to(cr, hx + nx * half - tx * width * 0.3, hy + ny * half - ty * width * 0.3);
    cairo_line_to(cr, hx - nx * half - tx * width * 0.3, hy - ny * half - ty * width * 0.3);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// The right side sits 0.1 s higher than the left at both ends, so the beam slants while both stems
// keep the same length of 0.52 s.
void note(cairo_t* cr, double cx, double cy, double s)
{
    const double w = s * 0.1;
    const double lx = cx - s * 0.22, rx = cx + s * 0.26;
    const double topL = cy - s * 0.30, topR = cy - s * 0.40;
    const double bottom = cy + s * 0.22;
    // Stems.
    cairo_rectangle(cr, lx - w / 2, topL, w, bottom - topL);
    cairo_rectangle(cr, rx - w / 2, topR, w, bottom - topR - s * 0.1);
    cairo_fill(cr);
    // Beam.
    cairo_move_to(cr, lx - w / 2, topL);
    cairo_line_to(cr, rx + w / 2, topR);
    cairo_line_to(cr, rx + w / 2, topR + s * 0.16);
    cairo_line_to(cr, lx - w / 2, topL + s * 0.16);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Heads.
    auto head = [&](double x, double y) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, -0.35);
        cairo_scale(cr, 1.0, 0.75);
        cairo_arc(cr, 0, 0, s * 0.15, 0, 2 * kPi);
        // Restoring before the fill keeps the ellipse, since cairo's path is not part of the saved
        // state, but undoes the tilt and squash for whatever is painted next.
        cairo_restore(cr);
        cairo_fill(cr);
    };
    // Each head is centred 0.1 s left of its stem, which puts the stem at the head's right edge.
    head(lx - s * 0.1, bottom);
    head(rx - s * 0.1, bottom - s * 0.1);
}

// The box and cone are one filled outline, and the waves are stroked after it. The whole shape
// runs from 0.46 s left of the centre to about 0.30 s right of it.
void speaker(cairo_t* cr, double cx, double cy, double s)
{
    const double x = cx - s * 0.30;
    cairo_move_to(cr, x - s * 0.16, cy - s * 0.14);
    cairo_line_to(cr, x, cy - s * 0.14);
    cairo_line_to(cr, x + s * 0.2, cy - s * 0.34);
    cairo_line_to(cr, x + s * 0.2, cy + s * 0.34);
    cairo_line_to(cr, x, cy + s * 0.14);
    cairo_line_to(cr, x - s * 0.16, cy + s * 0.14);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, s * 0.08);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 2; ++i) {
        cairo_new_path(cr);
        // Quarter circles facing right, with radii 0.22 s and 0.38 s around a point inside the
        // cone, so the waves stay concentric.
        cairo_arc(cr, x + s * 0.18, cy, s * (0.22 + 0.16 * i), -kPi / 4, kPi / 4);
        cairo_stroke(cr);
    }
}

// Walks once round the rim, adding one tooth per 45 degree step, then cuts the hub hole by winding
// it the other way.
void gear(cairo_t* cr, double cx, double cy, double s)
{
    const int teeth = 8;
    const double ro = s * 0.48, ri = s * 0.36;
    cairo_new_sub_path(cr);
    for (int i = 0; i < teeth; ++i) {
        const double a = i * 2 * kPi / teeth;
        // Half the angle of a tooth at its root, about 12.4 degrees. The tip uses 0.7 of that,
        // about 8.7 degrees, so the teeth taper.
        const double t = kPi / teeth * 0.55;
        // cairo_arc first draws a line from the current point, which joins the pieces without
        // explicit lines. Each tooth spans a - 22.5 to a + 22.5 degrees, so it starts exactly
        // where the previous one ended.
        cairo_arc(cr, cx, cy, ri, a - kPi / teeth, a - t);
        cairo_line_to(cr, cx + ro * std::cos(a - t * 0.7), cy + ro * std::sin(a - t * 0.7));
        cairo_line_to(cr, cx + ro * std::cos(a + t * 0.7), cy + ro * std::sin(a + t * 0.7));
        cairo_arc(cr, cx, cy, ri, a + t, a + kPi / teeth);
    }
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    // Running against the outer outline makes the winding numbers cancel, so this circle is a hole
    // under cairo's default winding rule. The new sub-path before it prevents a line from the rim
    // to the hub.
    cairo_arc_negative(cr, cx, cy, s * 0.16, 2 * kPi, 0);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void coin(cairo_t* cr, double cx, double cy, double s)
{
    cairo_arc(cr, cx, cy, s * 0.48, 0, 2 * kPi);
    cairo_fill(cr);
}

void bomb(cairo_t* cr, double cx, double cy, double s)
{
    // The body sits slightly below the centre to leave room for the fuse above it.
    const double by = cy + s * 0.08;
    cairo_arc(cr, cx - s * 0.04, by, s * 0.36, 0, 2 * kPi);
    cairo_fill(cr);
    // The cap the fuse comes out of.
    cairo_save(cr);
    cairo_translate(cr, cx + s * 0.2, by - s * 0.3);
    cairo_rotate(cr, kPi / 4);
    cairo_rectangle(cr, -s * 0.1, -s * 0.08, s * 0.2, s * 0.16);
    // The rotated rectangle stays in the path after the restore, and the fuse below is drawn in
    // untilted coordinates.
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, s * 0.06);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx + s * 0.25, by - s * 0.36);
    cairo_curve_to(cr, cx + s * 0.3, by - s * 0.5, cx + s * 0.4, by - s * 0.5, cx + s * 0.42,
                   by - s * 0.42);
    cairo_stroke(cr);
}

// The outer points reach 0.54 s from the centre, so the crown is slightly wider than s. The middle
// point is 0.1 s higher than the outer two, and a gap of 0.04 s separates the band from the body.
void crown(cairo_t* cr, double cx, double cy, double s)
{
    const double w = s * 0.5, top = cy - s * 0.34, base = cy + s * 0.22;
    cairo_move_to(cr, cx - w, base);
    cairo_line_to(cr, cx - w - s * 0.04, top + s * 0.1);
    cairo_line_to(cr, cx - w * 0.5, cy - s * 0.02);
    cairo_line_to(cr, cx, top);
    cairo_line_to(cr, cx + w * 0.5, cy - s * 0.02);
    cairo_line_to(cr, cx + w + s * 0.04, top + s * 0.1);
    cairo_line_to(cr, cx + w, base);
    cairo_close_path(cr);
    cairo_fill(cr);
    roundedRect(cr, cx - w, base + s * 0.04, 2 * w, s * 0.12, s * 0.03);
    cairo_fill(cr);
}

void video(cairo_t* cr, double cx, double cy, double s)
{
    roundedRect(cr, cx - s * 0.45, cy - s * 0.25, s * 0.6, s * 0.5, s * 0.08);
    cairo_fill(cr);
    // The lens starts 0.03 s right of the body's edge, leaving a thin gap that keeps the two
    // shapes distinct.
    cairo_move_to(cr, cx + s * 0.18, cy - s * 0.05);
    cairo_line_to(cr, cx + s * 0.45, cy - s * 0.24);
    cairo_line_to(cr, cx + s * 0.45, cy + s * 0.24);
    cairo_line_to(cr, cx + s * 0.18, cy + s * 0.05);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void home(cairo_t* cr, double cx, double cy, double s)
{
    // Roof, then the walls with the door cut out (even-odd fill).
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, s * 0.08);
    cairo_move_to(cr, cx - s * 0.48, cy - s * 0.02);
    cairo_line_to(cr, cx, cy - s * 0.44);
    cairo_line_to(cr, cx + s * 0.48, cy - s * 0.02);
    cairo_close_path(cr);
    // Stroking the outline as well as filling it rounds the roof's corners; the path must be
    // preserved for the fill that follows.
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    roundedRect(cr, cx - s * 0.34, cy - s * 0.1, s * 0.68, s * 0.52, s * 0.05);
    // Both rectangles must be in the same path for the even-odd rule to leave the door empty.
    // Their bottoms both lie at cy + 0.42 s; a door reaching lower would be filled where it stuck
    // out.
    roundedRect(cr, cx - s * 0.1, cy + s * 0.1, s * 0.2, s * 0.32, s * 0.04);
    cairo_fill(cr);
    cairo_restore(cr);
}

void palette(cairo_t* cr, double cx, double cy, double s)
{
    // A rounded blob with a thumb hole and five dabs cut out of it.
    cairo_save(cr);
    // Under this rule a point inside the blob and one hole is covered twice and stays empty. Holes
    // must therefore lie inside the blob and not overlap each other, or the overlap would be
    // filled again.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The inner save limits this squash to the blob, so the holes stay round.
    cairo_scale(cr, 1.0, 0.84);
    cairo_arc(cr, 0, 0, s * 0.48, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + s * 0.16, cy + s * 0.2, s * 0.1, 0, 2 * kPi);
    // Offsets from the centre as fractions of s: with s = 100 the first dab is 26 left and 4 down.
    const double dabs[5][2] = {{-0.26, 0.04}, {-0.18, -0.2}, {0.04, -0.28}, {0.26, -0.16}, {-0.06, 0.22}};
    for (const auto& d : dabs) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + s * d[0], cy + s * d[1], s * 0.075, 0, 2 * kPi);
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

// The wheel's centre is raised by 0.06 s to make room for the stand, whose top is hidden at the
// hub.
void wheel(cairo_t* cr, double cx, double cy, double s)
{
    const double wy = cy - s * 0.06, r = s * 0.38;
    // The stand.
    cairo_move_to(cr, cx - s * 0.08, wy);
    cairo_line_to(cr, cx - s * 0.26, cy + s * 0.46);
    cairo_line_to(cr, cx + s * 0.26, cy + s * 0.46);
    cairo_line_to(cr, cx + s * 0.08, wy);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The rim and every other slot, with the hub and the pointer on top.
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_arc(cr, cx, wy, r, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, wy, r * 0.8, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_restore(cr);
    for (int i = 0; i < 8; i += 2) {
        // Slots are 45 degrees wide, counted clockwise from the top. With i = 0, 2, 4 and 6 the
        // filled ones start at -90, 0, 90 and 180 degrees, and the gaps between them form the
        // other four.
        const double a0 = i * kPi / 4 - kPi / 2, a1 = a0 + kPi / 4;
        cairo_move_to(cr, cx, wy);
        // The arc's implicit line from the hub makes the first side of the slice, and closing the
        // path makes the second.
        cairo_arc(cr, cx, wy, r * 0.8, a0, a1);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    cairo_arc(cr, cx, wy, r * 0.16, 0, 2 * kPi);
    cairo_fill(cr);
    // The pointer starts above the rim, and its tip reaches past the rim's inner edge.
    cairo_move_to(cr, cx - s * 0.09, wy - r - s * 0.08);
    cairo_line_to(cr, cx + s * 0.09, wy - r - s * 0.08);
    cairo_line_to(cr, cx, wy - r + s * 0.1);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void cart(cairo_t* cr, double cx, double cy, double s)
{
    cairo_set_line_width(cr, s * 0.08);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The handle and the basket.
    cairo_move_to(cr, cx - s * 0.48, cy - s * 0.34);
    cairo_line_to(cr, cx - s * 0.32, cy - s * 0.34);
    cairo_line_to(cr, cx - s * 0.2, cy + s * 0.14);
    // The rail's upper edge and the lower edge of the basket's outline both fall at cy + 0.10 s,
    // so the two meet without a gap.
    cairo_line_to(cr, cx + s * 0.32, cy + s * 0.14);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - s * 0.28, cy - s * 0.24);
    cairo_line_to(cr, cx + s * 0.46, cy - s * 0.24);
    cairo_line_to(cr, cx + s * 0.36, cy + s * 0.06);
    cairo_line_to(cr, cx - s * 0.2, cy + s * 0.06);
    cairo_close_path(cr);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    for (double x : {-0.14, 0.26}) {
        // Both wheels share one path, and without a new sub-path a line would join them and be
        // filled too.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + s * x, cy + s * 0.32, s * 0.09, 0, 2 * kPi);
    }
    cairo_fill(cr);
}

void trophy(cairo_t* cr, double cx, double cy, double s)
{
    cairo_set_line_width(cr, s * 0.08);
    // Handles, then the cup, the stem and the base.
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        // The rings are centred on the cup's side edges, so the cup painted afterwards covers
        // their inner parts and only the outer loops show as handles.
        cairo_arc(cr, cx + side * s * 0.3, cy - s * 0.2, s * 0.13, 0, 2 * kPi);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, cx - s * 0.3, cy - s * 0.42);
    cairo_line_to(cr, cx + s * 0.3, cy - s * 0.42);
    cairo_curve_to(cr, cx + s * 0.3, cy + s * 0.02, cx + s * 0.12, cy + s * 0.1, cx, cy + s * 0.1);
    cairo_curve_to(cr, cx - s * 0.12, cy + s * 0.1, cx - s * 0.3, cy + s * 0.02, cx - s * 0.3, cy - s * 0.42);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The stem overlaps the cup and the base by 0.02 s each, which avoids hairline seams between
    // the separate fills.
    cairo_rectangle(cr, cx - s * 0.06, cy + s * 0.08, s * 0.12, s * 0.2);
    cairo_fill(cr);
    roundedRect(cr, cx - s * 0.24, cy + s * 0.26, s * 0.48, s * 0.16, s * 0.04);
    cairo_fill(cr);
}

void grid(cairo_t* cr, double cx, double cy, double s)
{
    const double cell = s * 0.36, gap = s * 0.1;
    for (int i = 0; i < 4; ++i) {
        // i % 2 picks the column and i / 2 the row. With s = 100 the cells are 36 wide with a gap
        // of 10, so the columns start at cx - 41 and cx + 5.
        const double x = cx - gap / 2 - cell + (i % 2) * (cell + gap);
        const double y = cy - gap / 2 - cell + (i / 2) * (cell + gap);
        roundedRect(cr, x, y, cell, cell, cell * 0.28);
    }
    cairo_fill(cr);
}

void heart(cairo_t* cr, double cx, double cy, double s)
{
    const double top = cy - s * 0.2;
    cairo_move_to(cr, cx, cy + s * 0.42);
    // The two curves mirror each other, from the bottom point to the dip between the lobes and
    // back. The control points lie well outside the shape; the curve itself reaches only about
    // 0.39 s to each side.
    cairo_curve_to(cr, cx - s * 0.62, cy + s * 0.0, cx - s * 0.42, top - s * 0.36, cx, top - s * 0.06);
    cairo_curve_to(cr, cx + s * 0.42, top - s * 0.36, cx + s * 0.62, cy + s * 0.0, cx, cy + s * 0.42);
    cairo_close_path(cr);
    cairo_fill(cr);
}

} // namespace

void paintIcon(cairo_t* cr, Icon icon, double cx, double cy, double s)
{
    // Drops any path the caller left behind, which would otherwise be painted together with the
    // icon.
    cairo_new_path(cr);
    // There is no default case, so a value without a case here paints nothing; a new Icon needs
    // its own case.
    switch (icon) {
    case Icon::Pause:
        roundedRect(cr, cx - s * 0.32, cy - s * 0.4, s * 0.24, s * 0.8, s * 0.07);
        roundedRect(cr, cx + s * 0.08, cy - s * 0.4, s * 0.24, s * 0.8, s * 0.07);
        cairo_fill(cr);
        break;
    case Icon::Play:
        // The triangle reaches further right than left because most of its area lies near the
        // upright edge.
        cairo_move_to(cr, cx - s * 0.3, cy - s * 0.42);
        cairo_line_to(cr, cx + s * 0.42, cy);
        cairo_line_to(cr, cx - s * 0.3, cy + s * 0.42);
        cairo_close_path(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, s * 0.1);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
        break;
    case Icon::Replay:
        // Runs clockwise from -63 to 234 degrees, leaving a gap of 63 degrees for the arrow head
        // to point into.
        arrowArc(cr, cx, cy, s * 0.32, -kPi * 0.35, kPi * 1.3, s * 0.13);
        break;
    case Icon::Gear: gear(cr, cx, cy, s); break;
    case Icon::Close:
        cairo_set_line_width(cr, s * 0.2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, cx - s * 0.3, cy - s * 0.3);
        cairo_line_to(cr, cx + s * 0.3, cy + s * 0.3);
        cairo_move_to(cr, cx + s * 0.3, cy - s * 0.3);
        cairo_line_to(cr, cx - s * 0.3, cy + s * 0.3);
        // Both bars are stroked as one path, so their crossing is painted once even with a
        // translucent source.
        cairo_stroke(cr);
        break;
    case Icon::Note: note(cr, cx, cy, s); break;
    case Icon::Speaker: speaker(cr, cx, cy, s); break;
    case Icon::Coin: coin(cr, cx, cy, s); break;
    case Icon::Refresh:
        // The second arc is the first turned by half a circle. Each spans 126 degrees, and the 54
        // degree gaps between them hold the heads.
        arrowArc(cr, cx, cy, s * 0.32, kPi * 0.15, kPi * 0.85, s * 0.12);
        arrowArc(cr, cx, cy, s * 0.32, kPi * 1.15, kPi * 1.85, s * 0.12);
        break;
    case Icon::Bomb: bomb(cr, cx, cy, s); break;
    case Icon::Switch: {
        const double w = s * 0.11;
        cairo_set_line_width(cr, w);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, cx - s * 0.36, cy - s * 0.16);
        cairo_line_to(cr, cx + s * 0.2, cy - s * 0.16);
        cairo_move_to(cr, cx + s * 0.36, cy + s * 0.16);
        cairo_line_to(cr, cx - s * 0.2, cy + s * 0.16);
        cairo_stroke(cr);
        // dir is 1 for a head pointing right and -1 for left; (x, y) is the middle of its base.
        // The shafts end there, so their round caps disappear under the heads.
        auto head = [&](double x, double y, double dir) {
            cairo_move_to(cr, x + dir * s * 0.22, y);
            cairo_line_to(cr, x, y - s * 0.16);
            cairo_line_to(cr, x, y + s * 0.16);
            cairo_close_path(cr);
            cairo_fill(cr);
        };
        head(cx + s * 0.2, cy - s * 0.16, 1);
        head(cx - s * 0.2, cy + s * 0.16, -1);
        break;
    }
    case Icon::Crown: crown(cr, cx, cy, s); break;
    case Icon::Video: video(cr, cx, cy, s); break;
    case Icon::Home: home(cr, cx, cy, s); break;
    case Icon::Palette: palette(cr, cx, cy, s); break;
    case Icon::Wheel: wheel(cr, cx, cy, s); break;
    case Icon::Cart: cart(cr, cx, cy, s); break;
    case Icon::Trophy: trophy(cr, cx, cy, s); break;
    case Icon::Grid: grid(cr, cx, cy, s); break;
    case Icon::Heart: heart(cr, cx, cy, s); break;
    }
    cairo_new_path(cr);
}

void paintOffSlash(cairo_t* cr, double cx, double cy, double s)
{
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx - s * 0.38, cy - s * 0.38);
    cairo_line_to(cr, cx + s * 0.38, cy + s * 0.38);
    // The light bar goes first and the narrower red one over the same preserved path. With s = 100
    // they are 18 and 10 wide, which leaves a rim of 4 on each side.
    cairo_set_line_width(cr, s * 0.18);
    setColour(cr, Rgba{1, 1, 1, 1});
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, s * 0.1);
    setColour(cr, Rgba::bytes(230, 40, 50));
    cairo_stroke(cr);
    cairo_restore(cr);
}

} // namespace contentgen
