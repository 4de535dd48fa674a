// The board's prop controls beyond the prop buttons themselves: the count badge the board
// writes each prop's stock on, and the background of the piece-type select dialog.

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

// The piece-type select dialog's background, in the dialogs' look: a cream card with a violet
// rim and a blue title band asking for a shape, over a sunken well where the candidates sit.
// The dialog lays its slots across the middle 440 points, 150 tall, centred 90 points above
// the picture's bottom edge; the well frames them with a few points to spare.
bool selectTypeBackground(const std::string& out)
{
    const int w = 520, h = 262;
    const double m = 6, rim = 5, band = 62, r = 30;
    const Rgba edge = Rgba::bytes(92, 70, 150);
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    auto outer = [&](cairo_t* k) { roundedRect(k, m, 2, w - 2 * m, h - 8, r); };
    c.softShadow(outer, 0, 5, 7, Rgba{0, 0, 0.1, 0.42});
    outer(cr);
    setColour(cr, edge);
    cairo_fill(cr);
    auto body = [&](cairo_t* k) { roundedRect(k, m + rim, 2 + rim, w - 2 * (m + rim), h - 8 - 2 * rim, r - rim); };
    body(cr);
    setLinear(cr, 0, 0, 0, h, {{0, Rgba::bytes(255, 252, 244)}, {1, Rgba::bytes(244, 232, 214)}});
    cairo_fill(cr);

    // The title band, clipped to the body so that it follows its rounded top corners.
    cairo_save(cr);
    body(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, w, 2 + rim + band);
    setLinear(cr, 0, 0, 0, 2 + rim + band, {{0, Rgba::bytes(124, 156, 255)}, {1, Rgba::bytes(86, 108, 232)}});
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 2 + rim + band, w, 3);
    setColour(cr, edge.alpha(0.55));
    cairo_fill(cr);
    roundedRect(cr, m + 20, 2 + rim + 5, w - 2 * m - 40, band * 0.38, 14);
    setLinear(cr, 0, 2 + rim + 5, 0, 2 + rim + 5 + band * 0.38, {{0, Rgba{1, 1, 1, 0.4}}, {1, Rgba{1, 1, 1, 0.05}}});
    cairo_fill(cr);
    cairo_restore(cr);

    TextStyle title;
    const std::string word = "Pick a new shape";
    title.size = fitTextSize(word, 36, w - 120);
    title.top = Rgba{1, 1, 1, 1};
    title.bottom = Rgba::bytes(255, 236, 170);
    title.outline = Rgba::bytes(52, 40, 110);
    title.outlineWidth = 3;
    title.shadow = Rgba{0, 0, 0.15, 0.45};
    title.shadowDy = 2.5;
    title.shadowBlur = 2;
    drawText(c, word, w / 2.0, 2 + rim + band / 2 + 1, title);

    // The well: 448 x 152 around the slots, sunk into the body.
    const double wellTop = c.flipY(90 + 76), wellBottom = c.flipY(90 - 76);
    roundedRect(cr, 36, wellTop, 448, wellBottom - wellTop, 22);
    setLinear(cr, 0, wellTop, 0, wellBottom, {{0, Rgba::bytes(222, 196, 168)}, {1, Rgba::bytes(236, 216, 192)}});
    cairo_fill(cr);
    roundedRect(cr, 36, wellTop, 448, wellBottom - wellTop, 22);
    setLinear(cr, 0, wellTop, 0, wellBottom, {{0, Rgba{0.4, 0.25, 0.1, 0.4}}, {1, Rgba{1, 1, 1, 0.7}}});
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    return c.save(out, "asset/select_type.png");
}

} // namespace

bool drawPropPictures(const std::string& out) { return countBadge(out) && selectTypeBackground(out); }

} // namespace contentgen
