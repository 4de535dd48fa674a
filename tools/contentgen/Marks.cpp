#include "Marks.hpp"

#include "Draw.hpp"

#include <cmath>

namespace contentgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

void heartPath(cairo_t* cr, double cx, double cy, double s)
{
    // Two lobes and a point, drawn as four curves; s is the full width.
    const double h = s * 0.5;
    const double top = cy - s * 0.30;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.46);
    cairo_curve_to(cr, cx - h * 0.35, cy + s * 0.22, cx - h * 1.0, cy + s * 0.06, cx - h * 1.0,
                   top + s * 0.12);
    cairo_curve_to(cr, cx - h * 1.0, top - s * 0.14, cx - h * 0.18, top - s * 0.20, cx,
                   top + s * 0.06);
    cairo_curve_to(cr, cx + h * 0.18, top - s * 0.20, cx + h * 1.0, top - s * 0.14, cx + h * 1.0,
                   top + s * 0.12);
    cairo_curve_to(cr, cx + h * 1.0, cy + s * 0.06, cx + h * 0.35, cy + s * 0.22, cx,
                   cy + s * 0.46);
    cairo_close_path(cr);
}

void moonPath(cairo_t* cr, double cx, double cy, double s)
{
    // A crescent: the outer circle's long arc, then back along a second circle of the same
    // radius shifted up and to the right, between the two intersection points.
    const double r = s * 0.48;
    const double theta = -kPi / 4; // towards the upper right
    const double d = r * 0.75;
    const double phi = std::acos((d / 2) / r);
    const double c2x = cx + d * std::cos(theta), c2y = cy + d * std::sin(theta);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, theta + phi, theta + 2 * kPi - phi);
    cairo_arc_negative(cr, c2x, c2y, r, theta + kPi + phi, theta + kPi - phi);
    cairo_close_path(cr);
}

void crossPath(cairo_t* cr, double cx, double cy, double s)
{
    const double a = s * 0.5, t = s * 0.18;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - t, cy - a);
    cairo_line_to(cr, cx + t, cy - a);
    cairo_line_to(cr, cx + t, cy - t);
    cairo_line_to(cr, cx + a, cy - t);
    cairo_line_to(cr, cx + a, cy + t);
    cairo_line_to(cr, cx + t, cy + t);
    cairo_line_to(cr, cx + t, cy + a);
    cairo_line_to(cr, cx - t, cy + a);
    cairo_line_to(cr, cx - t, cy + t);
    cairo_line_to(cr, cx - a, cy + t);
    cairo_line_to(cr, cx - a, cy - t);
    cairo_line_to(cr, cx - t, cy - t);
    cairo_close_path(cr);
}

} // namespace

Rgba kindColour(int kind)
{
    switch (kind) {
    case 1: return Rgba::bytes(236, 62, 74);   // red
    case 2: return Rgba::bytes(255, 142, 30);  // orange
    case 3: return Rgba::bytes(255, 204, 36);  // yellow
    case 4: return Rgba::bytes(84, 196, 70);   // green
    case 5: return Rgba::bytes(30, 196, 214);  // cyan
    case 6: return Rgba::bytes(56, 114, 238);  // blue
    case 7: return Rgba::bytes(152, 84, 226);  // purple
    case 8: return Rgba::bytes(248, 96, 178);  // pink
    default: return Rgba::bytes(150, 150, 150);
    }
}

void markPath(cairo_t* cr, int kind, double cx, double cy, double s)
{
    switch (kind) {
    case 1: heartPath(cr, cx, cy, s); break;
    case 2: starPath(cr, cx, cy + s * 0.04, s * 0.55, s * 0.23, 5); break;
    case 3:
        // A ring rather than a disc: a filled disc is too close to the square at cube size.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, s * 0.46, 0, 2 * kPi);
        cairo_close_path(cr);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, cx, cy, s * 0.2, 2 * kPi, 0);
        cairo_close_path(cr);
        break;
    case 4: {
        // A rounded triangle reads better at this size than a sharp one.
        const double r = s * 0.56;
        cairo_new_sub_path(cr);
        for (int i = 0; i < 3; ++i) {
            const double a = -kPi / 2 + i * 2 * kPi / 3;
            const double px = cx + r * std::cos(a), py = cy + s * 0.1 + r * std::sin(a);
            const double a0 = a - kPi / 3, a1 = a + kPi / 3;
            const double k = s * 0.09;
            cairo_arc(cr, px - k * 2 * std::cos(a), py - k * 2 * std::sin(a), k, a0, a1);
        }
        cairo_close_path(cr);
        break;
    }
    case 5: {
        const double w = s * 0.40, h = s * 0.54;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx, cy - h);
        cairo_line_to(cr, cx + w, cy);
        cairo_line_to(cr, cx, cy + h);
        cairo_line_to(cr, cx - w, cy);
        cairo_close_path(cr);
        break;
    }
    case 6: roundedRect(cr, cx - s * 0.38, cy - s * 0.38, s * 0.76, s * 0.76, s * 0.12); break;
    case 7: moonPath(cr, cx, cy, s); break;
    case 8: crossPath(cr, cx, cy, s); break;
    default: break;
    }
}

} // namespace contentgen
