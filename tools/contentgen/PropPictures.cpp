// The board's prop controls beyond the prop buttons themselves: the count badge the board
// writes each prop's stock on.

#include "Canvas.hpp"
#include "Draw.hpp"
#include "PictureSets.hpp"

#include <cmath>

namespace contentgen {

namespace {

// A red pill with a white rim and a gloss on its upper half. It is wide enough for the
// longest count the board shows ("99+" in fonts/text.fnt) and tall enough for its digits to
// read on a small phone.
bool countBadge(const std::string& out)
{
    const int w = 76, h = 44;
    const double x = 3, y = 2, fw = 70, fh = 38, r = fh / 2;
    const Rgba red = Rgba::bytes(236, 64, 72);
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    auto pill = [&](cairo_t* k) { roundedRect(k, x, y, fw, fh, r); };
    c.softShadow(pill, 0, 2, 2.5, Rgba{0.2, 0, 0.05, 0.45});
    pill(cr);
    setLinear(cr, 0, y, 0, y + fh, {{0, red.lighter(0.28)}, {1, red.darker(0.16)}});
    cairo_fill_preserve(cr);
    setColour(cr, Rgba{1, 1, 1, 1});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The gloss: a soft lighter band under the rim along the top.
    roundedRect(cr, x + 6, y + 4, fw - 12, fh * 0.4, fh * 0.2);
    setLinear(cr, 0, y + 4, 0, y + 4 + fh * 0.4, {{0, Rgba{1, 1, 1, 0.38}}, {1, Rgba{1, 1, 1, 0.04}}});
    cairo_fill(cr);
    return c.save(out, "asset/prop_badge.png");
}

} // namespace

bool drawPropPictures(const std::string& out) { return countBadge(out); }

} // namespace contentgen
