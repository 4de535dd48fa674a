// Buttons and their pressed twins, the sound switches, the prop icons and prop buttons, and
// the video buttons.

#include "ButtonArt.hpp"
#include "Canvas.hpp"
#include "Draw.hpp"
#include "Icons.hpp"
#include "PictureSets.hpp"

#include <cmath>
#include <string>

namespace contentgen {

namespace {

// Draws the push buttons, on/off switches, prop pictures and video buttons and writes them as PNG
// files under an output folder. drawButtonPictures runs the whole list; a helper that cannot save
// returns false, which ends the run. Button helpers share one order: the body first, because it
// returns where the face landed, then icon and label placed from that result, then a slash or veil
// on top. Push buttons go through savePressablePair and take a stem without extension; the rest
// save a single unpressed picture under a full file name. paintCoin alone of the painters has
// external linkage, so other sources can draw the same coin.
constexpr double kPi = 3.14159265358979323846;

// Base tones. Gradients and rims are derived from these with lighter() and darker(), so changing
// one retints everything drawn from it.
const Rgba kBlue = Rgba::bytes(52, 146, 240);
const Rgba kGreen = Rgba::bytes(76, 192, 76);
const Rgba kOrange = Rgba::bytes(255, 156, 34);
const Rgba kPurple = Rgba::bytes(146, 96, 230);
const Rgba kRed = Rgba::bytes(236, 72, 76);
const Rgba kGrey = Rgba::bytes(150, 156, 170);
const Rgba kGold = Rgba::bytes(255, 198, 38);
const Rgba kPink = Rgba::bytes(236, 84, 170);

// Writes `stem`.png and `stem`_press.png, drawing each with `draw(canvas, pressed)`.
template <typename Draw>
bool withPressed(const std::string& out, const std::string& stem, int w, int h, Draw draw)
{
    // The callers' lambdas capture their arguments by reference, so this relies on both pictures
    // being drawn before the call returns.
    return savePressablePair(out, stem, w, h, draw);
}

// A 200 x 80 pill button with an optional icon left of its label.
bool labelledButton(const std::string& out, const std::string& stem, const std::string& label,
                    const Rgba& face, bool hasIcon, Icon icon)
{
    return withPressed(out, stem, 200, 80, [&](Canvas& c, bool pressed) {
        // The returned box follows the face, which sits lower when pressed; placing icon and label
        // from it keeps them moving with the face.
        const Box f = drawButtonBody(c, Box{4, 3, 192, 77}, 26, face, pressed);
        if (hasIcon) {
            drawButtonIcon(c, icon, f.x + 36, f.centreY(), 34, face);
            // The label is centred in what remains right of the icon's centre, nudged 4 pixels
            // further. For a face 192 wide at x 4, the icon spans 23 to 57, the label centre is 40
            // + 78 + 4 = 122, and the width limit of 108 keeps the text within 68 to 176.
            drawButtonLabel(c, label, f.x + 36 + (f.w - 36) / 2 + 4, f.centreY(), 30, f.w - 84, face);
        } else {
            drawButtonLabel(c, label, f.centreX(), f.centreY(), 32, f.w - 30, face);
        }
    });
}

// A square picture with a round button; `iconScale` is relative to the face radius, not to the
// picture. For size 80 the radius is 35 and the unpressed centre y is 37, so the face spans y 2 to
// 72 with the rest left for lip and shadow. A scale of 0.95 then gives an icon size of 33.25.
bool roundIconButton(const std::string& out, const std::string& stem, int size, Icon icon,
                     double iconScale, const Rgba& face)
{
    return withPressed(out, stem, size, size, [&](Canvas& c, bool pressed) {
        const double r = size / 2.0 - 5;
        const double cy = drawRoundButtonBody(c, size / 2.0, r + 2, r, face, pressed);
        drawButtonIcon(c, icon, size / 2.0, cy, r * iconScale, face);
    });
}

// A switch of the pause dialog: a round button showing `icon`; off is greyed and slashed.
bool roundSwitch(const std::string& out, const std::string& name, Icon icon, const Rgba& face,
                 bool on)
{
    Canvas c(100, 100);
    // The body and the icon's shadow both take this tone, so an off switch is grey throughout
    // rather than a coloured button with a grey face.
    const Rgba tone = on ? face : face.greyed(0.85).darker(0.1);
    const double cy = drawRoundButtonBody(c, 50, 46, 42, tone, false);
    drawButtonIcon(c, icon, 50, cy, 46, tone);
    if (!on)
        paintOffSlash(c.cr(), 50, cy, 56);
    return c.save(out, name);
}

// A switch of the settings dialog: a rounded square tile with the icon and an ON/OFF tag.
bool tileSwitch(const std::string& out, const std::string& name, Icon icon, const Rgba& face,
                bool on)
{
    Canvas c(100, 100);
    const Rgba tone = on ? face : face.greyed(0.85).darker(0.1);
    const Box f = drawButtonBody(c, Box{5, 3, 90, 95}, 20, tone, false);
    // The icon sits above the middle, at 40% of the face height, to leave room for the tag; the
    // slash below uses the same point so it crosses the icon, not the text.
    drawButtonIcon(c, icon, f.centreX(), f.y + f.h * 0.4, 40, tone);
    drawButtonLabel(c, on ? "ON" : "OFF", f.centreX(), f.y + f.h - 15, 17, f.w - 20, tone);
    if (!on)
        paintOffSlash(c.cr(), f.centreX(), f.y + f.h * 0.4, 46);
    return c.save(out, name);
}

} // namespace

// Layers the coin from back to front: shadow, rim, inner disc, star, glint. Apart from the shadow
// and the line widths, which are fixed in pixels, everything scales with `r`.
void paintCoin(Canvas& c, double cx, double cy, double r)
{
    cairo_t* cr = c.cr();
    c.softShadow([&](cairo_t* k) { cairo_arc(k, cx, cy, r, 0, 2 * kPi); }, 0, 2.5, 2.5,
                 Rgba{0.35, 0.2, 0, 0.5});
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    setLinear(cr, 0, cy - r, 0, cy + r, {{0, kGold.lighter(0.4)}, {1, kGold.darker(0.25)}});
    // Preserving the path lets the stroke reuse the circle. The stroke then clears it, which
    // matters because cairo_arc would otherwise join the next circle to this one with a line.
    cairo_fill_preserve(cr);
    setColour(cr, kGold.darker(0.5));
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r * 0.74, 0, 2 * kPi);
    // The gradient runs the other way from the rim's, dark at the top and light at the bottom, so
    // the inner disc looks sunken.
    setLinear(cr, 0, cy - r, 0, cy + r, {{0, kGold.darker(0.12)}, {1, kGold.lighter(0.3)}});
    cairo_fill(cr);
    starPath(cr, cx, cy + r * 0.05, r * 0.5, r * 0.22, 5);
    setColour(cr, kGold.lighter(0.7));
    cairo_fill_preserve(cr);
    setColour(cr, kGold.darker(0.35));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // The glint is a circle squashed to 45% height and tilted. Its path is built under the
    // transform and survives cairo_restore, but the source colour does not, so the colour is set
    // after the restore.
    cairo_save(cr);
    cairo_translate(cr, cx - r * 0.35, cy - r * 0.5);
    cairo_rotate(cr, -0.6);
    cairo_scale(cr, 1, 0.45);
    cairo_arc(cr, 0, 0, r * 0.3, 0, 2 * kPi);
    cairo_restore(cr);
    setColour(cr, Rgba{1, 1, 1, 0.7});
    cairo_fill(cr);
}

namespace {

// The round bomb with a glint and a spark on its fuse.
void paintBomb(Canvas& c, double cx, double cy, double s)
{
    cairo_t* cr = c.cr();
    const Rgba body = Rgba::bytes(50, 54, 78);
    c.softShadow([&](cairo_t* k) { paintIcon(k, Icon::Bomb, cx, cy, s); }, 0, 2.5, 2.5,
                 Rgba{0, 0, 0, 0.45});
    cairo_save(cr);
    // The small inner circle lies up and left of the outer one, putting the highlight there. The
    // source is set before paintIcon because that call is passed no colour.
    setRadial(cr, cx - s * 0.15, cy - s * 0.05, s * 0.02, cx, cy + s * 0.08, s * 0.42,
              {{0, body.lighter(0.45)}, {1, body.darker(0.3)}});
    paintIcon(cr, Icon::Bomb, cx, cy, s);
    cairo_restore(cr);
    // The spark reaches beyond the body to the upper right, so callers place the bomb off centre.
    // With centre (38, 42) and size 68 the star is centred near (66.6, 17.5) with radius 10.9,
    // ending before x 78 in an 80-pixel picture.
    starPath(cr, cx + s * 0.42, cy - s * 0.36, s * 0.16, s * 0.06, 6);
    setColour(cr, Rgba::bytes(255, 210, 60));
    cairo_fill(cr);
    cairo_arc(cr, cx + s * 0.42, cy - s * 0.36, s * 0.05, 0, 2 * kPi);
    setColour(cr, Rgba{1, 1, 1, 1});
    cairo_fill(cr);
}

// A disc badge in `face` carrying a white icon, for the prop icons.
void paintIconDisc(Canvas& c, double cx, double cy, double r, Icon icon, const Rgba& face)
{
    cairo_t* cr = c.cr();
    c.softShadow([&](cairo_t* k) { cairo_arc(k, cx, cy, r, 0, 2 * kPi); }, 0, 2.5, 2.5,
                 Rgba{0, 0, 0, 0.35});
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    setLinear(cr, 0, cy - r, 0, cy + r, {{0, face.lighter(0.35)}, {1, face.darker(0.15)}});
    cairo_fill_preserve(cr);
    setColour(cr, face.darker(0.5));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // A pale inner ring at a fixed 3 pixels inside the edge. The dark outline reaches 1 pixel
    // inwards and this ring 0.75 outwards, so 1.25 pixels of face show between them at any radius.
    cairo_arc(cr, cx, cy, r - 3, 0, 2 * kPi);
    setColour(cr, Rgba{1, 1, 1, 0.35});
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    drawButtonIcon(c, icon, cx, cy, r * 1.15, face);
}

// Each picture gets its own canvas, so nothing carries over between them. The first failed save
// returns at once, leaving the files already written in place.
bool propIcons(const std::string& out)
{
    {
        Canvas c(80, 80);
        paintCoin(c, 40, 39, 32);
        if (!c.save(out, "asset/prop_coin.png"))
            return false;
    }
    {
        Canvas c(80, 80);
        paintIconDisc(c, 40, 39, 33, Icon::Refresh, kGreen);
        if (!c.save(out, "asset/prop_refresh.png"))
            return false;
    }
    {
        Canvas c(80, 80);
        paintBomb(c, 38, 42, 68);
        if (!c.save(out, "asset/prop_bomb.png"))
            return false;
    }
    Canvas c(80, 80);
    paintIconDisc(c, 40, 39, 33, Icon::Switch, kPurple);
    return c.save(out, "asset/prop_switch.png");
}

// A prop button of the board: a rounded tile with the prop's picture. The board lays its count
// badge (asset/prop_badge.png) over the tile's top right corner; the stores show the tile alone.
bool propButton(const std::string& out, const std::string& name, int prop)
{
    Canvas c(100, 100);
    const Rgba face = Rgba::bytes(255, 246, 226);
    // The area ends at x 88 and starts at y 12, leaving 12 clear pixels at the right and top
    // around the corner the badge covers.
    const Box f = drawButtonBody(c, Box{6, 12, 82, 86}, 22, face, false);
    const double cx = f.centreX(), cy = f.centreY();
    switch (prop) {
    case 1: paintIconDisc(c, cx, cy, 26, Icon::Refresh, kGreen); break;
    case 2: paintBomb(c, cx - 1, cy + 2, 52); break;
    // Any value other than 1 or 2 lands here; drawButtonPictures passes 3.
    default: paintIconDisc(c, cx, cy, 26, Icon::Switch, kPurple); break;
    }
    return c.save(out, name);
}

// The video buttons: `ready` bright green with a play sign and "Free"; otherwise greyed.
bool videoButton(const std::string& out, const std::string& name, int w, int h,
                 const std::string& label, bool ready, Icon icon)
{
    Canvas c(w, h);
    const Rgba face = ready ? kGreen : kGrey;
    // The radius is capped at 26: a height of 84 gives 27.7 and is cut to 26, while 70 gives 23.1.
    // Writing 8.0 and 3.0 keeps the sizes double, since a non-constant int would be a narrowing
    // error inside the braces.
    const Box f = drawButtonBody(c, Box{4, 3, w - 8.0, h - 3.0}, std::min(26.0, h * 0.33), face, false);
    const double iconX = f.x + f.h * 0.55;
    drawButtonIcon(c, icon, iconX, f.centreY(), f.h * 0.55, face);
    // Positions follow the face height so both button sizes share one layout. For a face 70 high
    // and 212 wide at x 4, the icon centre is 42.5 and its right edge 61.75; the label runs from
    // 67 to 206, centred at 136.5 with at most 131 pixels of text.
    const double labelLeft = iconX + f.h * 0.35, labelRight = f.x + f.w - 10;
    drawButtonLabel(c, label, (labelLeft + labelRight) / 2, f.centreY(), f.h * 0.5,
                    labelRight - labelLeft - 8, face);
    if (!ready) {
        // A dimming veil so it reads as unavailable at a glance.
        roundedRect(c.cr(), f.x, f.y, f.w, f.h, std::min(26.0, h * 0.33));
        // Painted last, so it fades the icon and label too; it covers the face box and not the
        // lip.
        setColour(c.cr(), Rgba{1, 1, 1, 0.25});
        cairo_fill(c.cr());
    }
    return c.save(out, name);
}

} // namespace

// The && chain stops at the first failure, so later pictures are not attempted. `label` and
// `ready` are independent for video buttons: "Free" appears both bright and greyed.
bool drawButtonPictures(const std::string& out)
{
    return roundIconButton(out, "ui/btn_pause", 80, Icon::Pause, 0.95, kOrange) &&
           labelledButton(out, "ui/btn_replay", "Replay", kBlue, true, Icon::Replay) &&
           labelledButton(out, "ui/btn_continue", "Continue", kGreen, true, Icon::Play) &&
           labelledButton(out, "ui/btn_setting", "Settings", kPurple, true, Icon::Gear) &&
           labelledButton(out, "ui/btn_home", "Menu", kOrange, true, Icon::Home) &&
           labelledButton(out, "ui/btn_theme", "Themes", kPink, true, Icon::Palette) &&
           labelledButton(out, "ui/btn_giveup", "Give up", kRed, false, Icon::Close) &&
           roundIconButton(out, "ui/btn_close", 70, Icon::Close, 0.85, kRed) &&
           videoButton(out, "asset/ui_free_1.png", 220, 84, "Free", true, Icon::Video) &&
           videoButton(out, "asset/ui_free_2.png", 220, 84, "Tomorrow", false, Icon::Video) &&
           videoButton(out, "asset/ui_free_3.png", 220, 84, "Free", false, Icon::Video) &&
           videoButton(out, "asset/ui_free_c1.png", 160, 70, "Free", true, Icon::Video) &&
           videoButton(out, "asset/ui_free_c3.png", 160, 70, "Free", false, Icon::Video) &&
           roundSwitch(out, "asset/1/UI/sound_icon.png", Icon::Note, kPurple, true) &&
           roundSwitch(out, "asset/1/UI/sound_icon_close.png", Icon::Note, kPurple, false) &&
           roundSwitch(out, "asset/1/UI/music_icon.png", Icon::Speaker, kBlue, true) &&
           roundSwitch(out, "asset/1/UI/music_icon_close.png", Icon::Speaker, kBlue, false) &&
           tileSwitch(out, "asset/ui_yl_1.png", Icon::Note, kOrange, true) &&
           tileSwitch(out, "asset/ui_yl_2.png", Icon::Note, kOrange, false) &&
           tileSwitch(out, "asset/ui_sy_1.png", Icon::Speaker, kGreen, true) &&
           tileSwitch(out, "asset/ui_sy_2.png", Icon::Speaker, kGreen, false) &&
           propIcons(out) && propButton(out, "asset/dj_sx.png", 1) &&
           propButton(out, "asset/dj_zd.png", 2) && propButton(out, "asset/dj_gh.png", 3);
}

} // namespace contentgen
