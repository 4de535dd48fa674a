/*
 * Paints the layers of push buttons, rectangular or round, in a raised and a pressed state, plus
 * the icon or label on top. A body function draws shadow, lip, face, gloss and rims in that order,
 * each over the last, and returns where the face ended up. Content placed from that result moves
 * down with a pressed face. All tints are derived from one face colour.
 */
#include "ButtonArt.hpp"

#include "Draw.hpp"

#include <cmath>

namespace contentgen {

namespace {
constexpr double kPi = 3.14159265358979323846;
// How far a pressed face sinks; the visible lip shrinks by the same amount, so kButtonLip must not
// be smaller.
constexpr double kPressDepth = 4;
} // namespace

Box drawButtonBody(Canvas& canvas, const Box& area, double radius, const Rgba& faceColour,
                   bool pressed)
{
    cairo_t* cr = canvas.cr();
    const Rgba face = pressed ? faceColour.darker(0.12) : faceColour;
    const double press = pressed ? kPressDepth : 0;
    const double lip = kButtonLip - press;
    // The height leaves room for lip and shadow. Since press is added to y and taken from the lip,
    // the button's lower edge stays at area.y + area.h - kButtonShadow in both states.
    const Box top{area.x, area.y + press, area.w, area.h - kButtonLip - kButtonShadow};
    auto whole = [&](cairo_t* k) { roundedRect(k, top.x, top.y, top.w, top.h + lip, radius); };

    // A pressed button sits closer to the ground, so its shadow is nearer and sharper.
    canvas.softShadow(whole, 0, pressed ? 1.5 : 3, pressed ? 2 : 4, Rgba{0, 0, 0, 0.35});
    // Lip, then face, then the gloss on the face's upper half.
    whole(cr);
    setColour(cr, face.darker(0.38));
    cairo_fill(cr);
    roundedRect(cr, top.x, top.y, top.w, top.h, radius);
    setLinear(cr, 0, top.y, 0, top.y + top.h,
              {{0, face.lighter(0.32)}, {0.55, face}, {1, face.darker(0.06)}});
    cairo_fill(cr);
    // Small radii get a smaller inset: radius 6 gives 2.4 and a gloss radius of 3.6, while radius
    // 20 gives 4 and 16.
    const double inset = std::min(4.0, radius * 0.4);
    roundedRect(cr, top.x + inset, top.y + 2.5, top.w - 2 * inset, top.h * 0.45,
                std::max(1.0, radius - inset));
    setLinear(cr, 0, top.y, 0, top.y + top.h * 0.5,
              {{0, Rgba{1, 1, 1, pressed ? 0.3 : 0.45}}, {1, Rgba{1, 1, 1, 0.04}}});
    cairo_fill(cr);
    // A light rim on the face and a dark outline round the whole button.
    roundedRect(cr, top.x + 1, top.y + 1, top.w - 2, top.h - 2, std::max(0.0, radius - 1));
    setColour(cr, face.lighter(0.55).alpha(0.55));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    whole(cr);
    setColour(cr, face.darker(0.55));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The face without its lip, already shifted when pressed.
    return top;
}

double drawRoundButtonBody(Canvas& canvas, double cx, double cy, double r,
                           const Rgba& faceColour, bool pressed)
{
    cairo_t* cr = canvas.cr();
    const Rgba face = pressed ? faceColour.darker(0.12) : faceColour;
    const double press = pressed ? kPressDepth : 0;
    const double lip = kButtonLip - press;
    const double fy = cy + press;
    // The upper half circle sits at the face's centre and the lower one is shifted down by the
    // lip; the straight sides between them come from joining the arcs. The lowest point is cy +
    // kButtonLip + r, pressed or not.
    auto whole = [&](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_arc(k, cx, fy, r, kPi, 2 * kPi);
        cairo_arc(k, cx, fy + lip, r, 0, kPi);
        cairo_close_path(k);
    };
    canvas.softShadow(whole, 0, pressed ? 1.5 : 3, pressed ? 2 : 4, Rgba{0, 0, 0, 0.35});
    whole(cr);
    setColour(cr, face.darker(0.38));
    cairo_fill(cr);
    cairo_arc(cr, cx, fy, r, 0, 2 * kPi);
    setLinear(cr, 0, fy - r, 0, fy + r,
              {{0, face.lighter(0.32)}, {0.55, face}, {1, face.darker(0.06)}});
    cairo_fill(cr);
    // Squashes a circle into the gloss ellipse. The path keeps its shape after the restore, so the
    // gradient below is set in unscaled coordinates. For r = 100 it reaches from 84.9 above the
    // face's centre to 0.9 below.
    cairo_save(cr);
    cairo_translate(cr, cx, fy - r * 0.42);
    cairo_scale(cr, 1.0, 0.55);
    cairo_arc(cr, 0, 0, r * 0.78, 0, 2 * kPi);
    cairo_restore(cr);
    setLinear(cr, 0, fy - r, 0, fy, {{0, Rgba{1, 1, 1, pressed ? 0.3 : 0.45}}, {1, Rgba{1, 1, 1, 0.04}}});
    cairo_fill(cr);
    cairo_arc(cr, cx, fy, r - 1, 0, 2 * kPi);
    setColour(cr, face.lighter(0.55).alpha(0.55));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    whole(cr);
    setColour(cr, face.darker(0.55));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Only the vertical centre is returned, because pressing does not move the face sideways.
    return fy;
}

void drawButtonIcon(Canvas& canvas, Icon icon, double cx, double cy, double size,
                    const Rgba& face)
{
    canvas.softShadow([&](cairo_t* k) { paintIcon(k, icon, cx, cy, size); }, 0, 2, 1.5,
                      face.darker(0.6).alpha(0.8));
    cairo_t* cr = canvas.cr();
    // Save and restore keep the white source from leaking into the caller's later drawing.
    cairo_save(cr);
    setColour(cr, Rgba{1, 1, 1, 1});
    paintIcon(cr, icon, cx, cy, size);
    cairo_restore(cr);
}

bool savePressablePair(const std::string& out, const std::string& stem, int w, int h,
                       const std::function<void(Canvas&, bool pressed)>& draw)
{
    // Each state gets a fresh canvas, and draw must paint it completely. A stem "ok" gives ok.png,
    // then ok_press.png; if the second save fails, the first file remains.
    for (bool pressed : {false, true}) {
        Canvas c(w, h);
        draw(c, pressed);
        if (!c.save(out, stem + (pressed ? "_press.png" : ".png")))
            return false;
    }
    return true;
}

void drawButtonLabel(Canvas& canvas, const std::string& text, double cx, double cy,
                     double size, double maxWidth, const Rgba& face)
{
    TextStyle style;
    // The size is settled first against maxWidth; the outline and shadow below are fixed in pixels
    // and do not scale with it.
    style.size = fitTextSize(text, size, maxWidth);
    style.top = Rgba{1, 1, 1, 1};
    style.bottom = Rgba::bytes(238, 242, 255);
    style.outline = face.darker(0.55);
    style.outlineWidth = 2.2;
    style.shadow = face.darker(0.7).alpha(0.6);
    style.shadowDy = 2;
    style.shadowBlur = 1.5;
    drawText(canvas, text, cx, cy, style);
}

} // namespace contentgen
