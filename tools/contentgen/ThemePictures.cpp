// The theme list's pictures: its panel and title, one card per theme showing a row of that
// theme's cubes, the use button (in use or not) and the buy button.

#include "ButtonArt.hpp"
#include "Canvas.hpp"
#include "Draw.hpp"
#include "PictureSets.hpp"

#include <string>

namespace contentgen {

namespace {

struct ThemeCard {
    const char* file;   // the row picture the theme list shows for it
    const char* theme;  // the cube pictures' name
    const char* title;  // what the player reads
    Rgba top, bottom, edge, ink;
};

// The list maps theme 1 fruit to zt_4, 2 normal to zt_1, 3 candy to zt_5, 4 cartoon to zt_2
// and 5 doodle to zt_3.
const ThemeCard kCards[] = {
    {"asset/zt_1.png", "normal", "Classic", Rgba::bytes(232, 240, 255), Rgba::bytes(200, 214, 246),
     Rgba::bytes(84, 110, 200), Rgba::bytes(46, 62, 140)},
    {"asset/zt_2.png", "cartoon", "Cartoon", Rgba::bytes(255, 249, 210), Rgba::bytes(255, 226, 140),
     Rgba::bytes(40, 40, 50), Rgba::bytes(40, 40, 50)},
    {"asset/zt_3.png", "doodle", "Doodle", Rgba::bytes(250, 246, 234), Rgba::bytes(236, 228, 206),
     Rgba::bytes(120, 110, 96), Rgba::bytes(90, 80, 70)},
    {"asset/zt_4.png", "fruit", "Fruit", Rgba::bytes(255, 238, 222), Rgba::bytes(255, 208, 180),
     Rgba::bytes(226, 110, 70), Rgba::bytes(170, 70, 40)},
    {"asset/zt_5.png", "candy", "Candy", Rgba::bytes(255, 232, 246), Rgba::bytes(250, 196, 230),
     Rgba::bytes(220, 90, 170), Rgba::bytes(170, 50, 130)},
};

// A card of 445 x 138: the theme's name at the top left and five of its cubes below it; the
// right end is left for the row's buttons.
bool themeCard(const std::string& out, const ThemeCard& t)
{
    Canvas c(445, 138);
    cairo_t* cr = c.cr();
    auto shape = [&](cairo_t* k) { roundedRect(k, 5, 3, 435, 128, 24); };
    c.softShadow(shape, 0, 3, 3, Rgba{0.1, 0.05, 0.2, 0.35});
    shape(cr);
    setLinear(cr, 0, 3, 0, 131, {{0, t.top}, {1, t.bottom}});
    cairo_fill_preserve(cr);
    setColour(cr, t.edge);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    if (std::string(t.theme) == "doodle") c.addGrain(7, 0.06, 5, 3, 435, 128);

    TextStyle name;
    name.size = 30;
    name.top = t.ink.lighter(0.25);
    name.bottom = t.ink;
    name.outline = Rgba{1, 1, 1, 0.9};
    name.outlineWidth = 2.5;
    drawText(c, t.title, 24 + textWidth(t.title, 30) / 2, 30, name);

    // A shelf under the cubes, then the cubes: kinds of every colour family, a little turned.
    roundedRect(cr, 16, 56, 262, 72, 16);
    setColour(cr, Rgba{1, 1, 1, 0.45});
    cairo_fill(cr);
    const int kinds[] = {1, 3, 4, 6, 7};
    for (int i = 0; i < 5; ++i) {
        paintCube(c, t.theme, kinds[i], 44 + i * 51, 92, 48, (i % 2 ? 1 : -1) * 0.05);
    }
    return c.save(out, t.file);
}

// A tick mark for the button of the theme in use.
void tickPath(cairo_t* cr, double cx, double cy, double s)
{
    cairo_move_to(cr, cx - s * 0.5, cy);
    cairo_line_to(cr, cx - s * 0.15, cy + s * 0.35);
    cairo_line_to(cr, cx + s * 0.55, cy - s * 0.4);
}

// The use button: "Use" on blue, a pressable button; for the theme in use, a flat stamp
// instead (a tick and "In use" in green on a pale inset with a green rim, no lip, no gloss, no
// shadow), so it reads as a state and not as something to press.
bool useButton(const std::string& out, const std::string& name, bool inUse)
{
    Canvas c(140, 62);
    if (!inUse) {
        const Rgba face = Rgba::bytes(52, 146, 240);
        const Box f = drawButtonBody(c, Box{3, 2, 134, 60}, 22, face, false);
        drawButtonLabel(c, "Use", f.centreX(), f.centreY(), 30, f.w - 24, face);
        return c.save(out, name);
    }
    const Rgba green = Rgba::bytes(46, 150, 60);
    cairo_t* cr = c.cr();
    roundedRect(cr, 6, 8, 128, 46, 20);
    setColour(cr, Rgba{1, 1, 1, 0.55});
    cairo_fill_preserve(cr);
    setColour(cr, green);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_save(cr);
    tickPath(cr, 30, 31, 20);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, green);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_restore(cr);
    TextStyle label;
    label.size = fitTextSize("In use", 24, 80);
    label.top = label.bottom = green;
    drawText(c, "In use", 88, 31, label);
    return c.save(out, name);
}

// The buy button of a theme: gold with a coin at its left; the layout writes the price.
bool buyButton(const std::string& out)
{
    for (bool pressed : {false, true}) {
        Canvas c(140, 62);
        const Rgba face = Rgba::bytes(255, 176, 36);
        const Box f = drawButtonBody(c, Box{3, 2, 134, 60}, 22, face, pressed);
        paintCoin(c, f.x + 24, f.centreY(), 16);
        if (!c.save(out, std::string("asset/btn_theme_buy") + (pressed ? "_press.png" : ".png"))) return false;
    }
    return true;
}

} // namespace

bool drawThemePictures(const std::string& out)
{
    for (const ThemeCard& card : kCards) {
        if (!themeCard(out, card)) return false;
    }
    return useButton(out, "asset/ui_gx_1.png", false) && useButton(out, "asset/ui_gx_2.png", true) &&
           buyButton(out) && drawDialogPanel(out, "asset/theme_panel.png", 580, 660) && drawTitlePicture(out, "asset/title_themes.png", "Themes");
}

} // namespace contentgen
