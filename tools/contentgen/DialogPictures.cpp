// The dialogs' pictures: the notice background and the two complete notices, the short
// message pictures laid on the notice, the dialog panel and its title words.

#include "Canvas.hpp"
#include "Draw.hpp"
#include "PictureSets.hpp"

#include <string>
#include <vector>

namespace contentgen {

namespace {

const Rgba kPanelTop = Rgba::bytes(255, 252, 244);
const Rgba kPanelBottom = Rgba::bytes(244, 232, 214);
const Rgba kPanelEdge = Rgba::bytes(92, 70, 150);
const Rgba kInkText = Rgba::bytes(70, 56, 110);

// A light card with a coloured border and a soft drop shadow, filling `w` x `h` less room for
// the shadow.
void card(Canvas& c, double w, double h, double radius, const Rgba& edge)
{
    cairo_t* cr = c.cr();
    // The margin leaves room for the shadow, and the shape sits 2 higher than centred because the
    // shadow falls downwards. On a 420 x 200 canvas the card spans 8 to 412 across and 6 to 190
    // down, which leaves 10 points below it.
    const double m = 8;
    auto shape = [&](cairo_t* k) { roundedRect(k, m, m - 2, w - 2 * m, h - 2 * m, radius); };
    c.softShadow(shape, 0, 6, 8, Rgba{0, 0, 0.1, 0.45});
    shape(cr);
    setColour(cr, edge);
    cairo_fill(cr);
    // Painted over the edge colour and inset 5 on each side, so what stays visible of the first
    // fill is the border. The radius shrinks with the inset to keep the border fairly even round
    // the corners, so a change to the inset needs a matching change here.
    roundedRect(cr, m + 5, m + 3, w - 2 * m - 10, h - 2 * m - 10, radius - 4);
    setLinear(cr, 0, m, 0, h - m, {{0, kPanelTop}, {1, kPanelBottom}});
    cairo_fill(cr);
    // A faint highlight traced 1 point inside the outer edge, on top of the border colour.
    roundedRect(cr, m + 1, m - 1, w - 2 * m - 2, h - 2 * m - 2, radius - 1);
    setColour(cr, Rgba{1, 1, 1, 0.35});
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// Outline and shadow are fractions of the size, so a word shrunk to fit keeps the same look. At
// size 74 the outline is about 5.2 wide and the shadow drops about 4.4.
TextStyle headline(double size, const Rgba& colour)
{
    TextStyle s;
    s.size = size;
    s.top = colour.lighter(0.45);
    s.bottom = colour;
    s.outline = colour.darker(0.55);
    s.outlineWidth = size * 0.07;
    s.shadow = Rgba{0, 0, 0.15, 0.4};
    s.shadowDy = size * 0.06;
    s.shadowBlur = size * 0.05;
    return s;
}

bool noticeBackground(const std::string& out)
{
    Canvas c(460, 220);
    card(c, 460, 220, 34, kPanelEdge);
    return c.save(out, "asset/tips_bj_0.png");
}

// A complete notice: a card with one big word and a short line under it.
bool notice(const std::string& out, const std::string& name, const std::string& word,
            const std::string& line, const Rgba& edge, const Rgba& wordColour)
{
    Canvas c(420, 200);
    card(c, 420, 200, 32, edge);
    // The fit measures the glyphs without their outline. At the full 340 the outline adds about 5
    // on each side, which still clears the card's 394-wide inner face.
    TextStyle big = headline(fitTextSize(word, 74, 340), wordColour);
    drawText(c, word, 210, 82, big);
    TextStyle small;
    small.size = fitTextSize(line, 24, 330);
    small.top = small.bottom = kInkText;
    drawText(c, line, 210, 146, small);
    return c.save(out, name);
}

// A message picture drawn on the notice background: dark text, no background of its own.
bool message(const std::string& out, const std::string& name,
             const std::vector<std::string>& lines)
{
    Canvas c(400, 120);
    TextStyle s;
    double size = 32;
    // The lines share the smallest size any of them needs, so one long line shrinks the whole
    // message instead of leaving lines of mixed size.
    for (const std::string& l : lines)
        size = std::min(size, fitTextSize(l, 32, 380));
    s.size = size;
    s.top = kInkText.lighter(0.1);
    s.bottom = kInkText;
    s.outline = Rgba{1, 1, 1, 0.9};
    s.outlineWidth = 2;
    // The gap follows the fitted size: at 32 the baselines are 41.6 apart, and the block stays
    // centred on y = 60.
    drawTextLines(c, lines, 200, 60, size * 1.3, s);
    return c.save(out, name);
}

} // namespace

// Also draws the daily calendar's panel, so the measurements are taken from w and h, while the
// title band keeps a fixed height whatever the panel's size.
bool drawDialogPanel(const std::string& out, const std::string& name, int w, int h)
{
    const double m = 10, band = 96, r = 40;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // The shape stops 16 points above the canvas bottom but 10 from the other sides, as the shadow
    // is shifted down by 8.
    auto shape = [&](cairo_t* k) { roundedRect(k, m, m, w - 2 * m, h - 2 * m - 6, r); };
    c.softShadow(shape, 0, 8, 10, Rgba{0, 0, 0.1, 0.45});
    shape(cr);
    setColour(cr, kPanelEdge);
    cairo_fill(cr);
    // Body.
    roundedRect(cr, m + 6, m + 6, w - 2 * m - 12, h - 2 * m - 18, r - 6);
    setLinear(cr, 0, m, 0, h - m, {{0, kPanelTop}, {1, kPanelBottom}});
    cairo_fill(cr);
    // Title band across the top, its lower edge straight.
    cairo_save(cr);
    // The same path as the body, used as a clip: the band below is a plain rectangle, and this
    // gives it the body's rounded top corners. The two paths must stay equal or the band will
    // spill onto the border.
    roundedRect(cr, m + 6, m + 6, w - 2 * m - 12, h - 2 * m - 18, r - 6);
    cairo_clip(cr);
    // The rectangle starts at the canvas corner and relies on the clip. Its lower edge is at y =
    // 106, where the 4-point dividing line begins.
    cairo_rectangle(cr, 0, 0, w, m + band);
    setLinear(cr, 0, m, 0, m + band,
              {{0, Rgba::bytes(124, 156, 255)}, {1, Rgba::bytes(86, 108, 232)}});
    cairo_fill(cr);
    cairo_rectangle(cr, 0, m + band, w, 4);
    setColour(cr, kPanelEdge.alpha(0.55));
    cairo_fill(cr);
    // A gloss on the band.
    roundedRect(cr, m + 18, m + 10, w - 2 * m - 36, band * 0.4, 18);
    setLinear(cr, 0, m + 10, 0, m + 10 + band * 0.4, {{0, Rgba{1, 1, 1, 0.4}}, {1, Rgba{1, 1, 1, 0.05}}});
    cairo_fill(cr);
    // The clip has to go before the next stroke, which runs along the border outside the clipped
    // area and would otherwise not appear.
    cairo_restore(cr);
    roundedRect(cr, m + 1, m + 1, w - 2 * m - 2, h - 2 * m - 8, r - 1);
    setColour(cr, Rgba{1, 1, 1, 0.3});
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return c.save(out, name);
}

bool drawTitlePicture(const std::string& out, const std::string& name, const std::string& word)
{
    Canvas c(360, 70);
    TextStyle s;
    s.size = fitTextSize(word, 50, 330);
    s.top = Rgba{1, 1, 1, 1};
    s.bottom = Rgba::bytes(255, 236, 170);
    s.outline = Rgba::bytes(52, 40, 110);
    s.outlineWidth = 3.5;
    s.shadow = Rgba{0, 0, 0.15, 0.45};
    s.shadowDy = 3;
    s.shadowBlur = 2.5;
    drawText(c, word, 180, 34, s);
    return c.save(out, name);
}

// The chain stops at the first picture that fails to save, so later ones are not written and the
// caller gets false. Each call paints its own canvas, so the order carries no dependency.
bool drawDialogPictures(const std::string& out)
{
    return noticeBackground(out) &&
           notice(out, "asset/oops.png", "Oops!", "No room for these pieces", 
                  Rgba::bytes(240, 130, 40), Rgba::bytes(255, 150, 40)) &&
           notice(out, "asset/game_over.png", "Game Over", "No more moves",
                  Rgba::bytes(200, 60, 90), Rgba::bytes(240, 72, 92)) &&
           message(out, "asset/tips_zt1.png", {"Come back tomorrow", "for more free spins"}) &&
           message(out, "asset/tips_zt2.png", {"No video available,", "try again later"}) &&
           drawDialogPanel(out, "ui/panel.png", 520, 560) &&
           drawTitlePicture(out, "ui/title_over.png", "Game Over") &&
           drawTitlePicture(out, "ui/title_relive.png", "Continue?") &&
           drawTitlePicture(out, "ui/title_pause.png", "Paused") &&
           drawTitlePicture(out, "ui/title_settings.png", "Settings");
}

} // namespace contentgen
