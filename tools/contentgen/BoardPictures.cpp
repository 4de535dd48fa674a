// The board scene's pictures and the full-window backdrops: the board background, the menus'
// backdrop and bottom strip, the board panel with its cells and tray slots, the top bar, the
// title and the splash.

#include "Canvas.hpp"
#include "Draw.hpp"
#include "Icons.hpp"
#include "Marks.hpp"
#include "PictureSets.hpp"

#include <cmath>
#include <random>
#include <string>

namespace contentgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Full-window pictures are stretched to the window; 640 x 1136 is the tallest common phone
// shape at the design width, so most windows squeeze rather than stretch them.
constexpr int kWindowW = 640;
constexpr int kWindowH = 1136;

// Board node geometry, in the node's own y-up coordinates: the picture is 640 wide so the
// board's left margin is (640 - 500) / 2 = 70, the cells cover y 220..720 and the tray slots
// are centred on y 125.
constexpr int kBoardW = 640;
constexpr int kBoardH = 780;
constexpr double kCellsLeft = 70, kCellsBottom = 220, kCellsSize = 500;
constexpr double kTrayY = 125;

const Rgba kNavy = Rgba::bytes(26, 36, 84);

// Scatters faint rounded squares over the picture: the board background's quiet pattern.
void scatterTiles(Canvas& c, std::uint32_t seed, int count, double minSize, double maxSize,
                  double opacity)
{
    cairo_t* cr = c.cr();
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> ux(0, c.width()), uy(0, c.height());
    std::uniform_real_distribution<double> us(minSize, maxSize), ua(-0.5, 0.5), uo(0.4, 1.0);
    for (int i = 0; i < count; ++i) {
        const double x = ux(rng), y = uy(rng), s = us(rng), a = ua(rng), o = uo(rng);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        roundedRect(cr, -s / 2, -s / 2, s, s, s * 0.22);
        cairo_restore(cr);
        setColour(cr, Rgba{1, 1, 1, opacity * o});
        cairo_set_line_width(cr, std::max(1.5, s * 0.08));
        cairo_stroke(cr);
    }
}

// Soft round spots of light, like an out-of-focus background.
void scatterBokeh(Canvas& c, std::uint32_t seed, int count, double minR, double maxR,
                  double opacity)
{
    cairo_t* cr = c.cr();
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> ux(0, c.width()), uy(0, c.height());
    std::uniform_real_distribution<double> ur(minR, maxR), uo(0.3, 1.0);
    for (int i = 0; i < count; ++i) {
        const double x = ux(rng), y = uy(rng), r = ur(rng), o = uo(rng) * opacity;
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        setRadial(cr, x, y, 0, x, y, r,
                  {{0, Rgba{1, 1, 1, o}}, {0.7, Rgba{1, 1, 1, o * 0.6}}, {1, Rgba{1, 1, 1, 0}}});
        cairo_fill(cr);
    }
}

void sparkle(cairo_t* cr, double x, double y, double r, double opacity)
{
    starPath(cr, x, y, r, r * 0.25, 4);
    setColour(cr, Rgba{1, 1, 1, opacity});
    cairo_fill(cr);
}

bool boardBackground(const std::string& out)
{
    Canvas c(kWindowW, kWindowH);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, kWindowW, kWindowH);
    setLinear(cr, 0, 0, 0, kWindowH,
              {{0, Rgba::bytes(92, 206, 246)}, {0.55, Rgba::bytes(58, 150, 232)},
               {1, Rgba::bytes(70, 96, 214)}});
    cairo_fill(cr);
    // A soft light from above.
    cairo_rectangle(cr, 0, 0, kWindowW, kWindowH);
    setRadial(cr, kWindowW / 2.0, -100, 50, kWindowW / 2.0, -100, 700,
              {{0, Rgba{1, 1, 1, 0.35}}, {1, Rgba{1, 1, 1, 0}}});
    cairo_fill(cr);
    scatterTiles(c, 11, 70, 18, 54, 0.07);
    return c.save(out, "bg/bj_1.png");
}

bool menuBackground(const std::string& out)
{
    Canvas c(kWindowW, kWindowH);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, kWindowW, kWindowH);
    setLinear(cr, 0, 0, 0, kWindowH,
              {{0, Rgba::bytes(112, 84, 214)}, {0.5, Rgba::bytes(178, 96, 206)},
               {1, Rgba::bytes(252, 140, 150)}});
    cairo_fill(cr);
    // Sun-ray fan from the top centre, very faint.
    cairo_save(cr);
    cairo_translate(cr, kWindowW / 2.0, 260);
    for (int i = 0; i < 16; ++i) {
        cairo_rotate(cr, 2 * kPi / 16);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, -90, -1400);
        cairo_line_to(cr, 90, -1400);
        cairo_close_path(cr);
    }
    cairo_restore(cr);
    setRadial(cr, kWindowW / 2.0, 260, 0, kWindowW / 2.0, 260, 900,
              {{0, Rgba{1, 1, 1, 0.12}}, {1, Rgba{1, 1, 1, 0.0}}});
    cairo_fill(cr);
    scatterBokeh(c, 21, 28, 10, 46, 0.16);
    std::mt19937 rng(22);
    std::uniform_real_distribution<double> ux(0, kWindowW), uy(0, kWindowH * 0.7), ur(3, 8);
    for (int i = 0; i < 26; ++i) {
        // Drawn in separate statements: the order of arguments' evaluation is unspecified,
        // and it would change which number lands where between compilers.
        const double x = ux(rng), y = uy(rng), r = ur(rng);
        sparkle(cr, x, y, r, 0.6);
    }
    return c.save(out, "bg/bj_0.png");
}

bool menuBottomStrip(const std::string& out)
{
    const int w = 640, h = 200;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // Two rolling hills, the far one paler, then cubes resting on the near one.
    auto hill = [&](double base, double amp, double phase, const Rgba& top, const Rgba& bottom) {
        cairo_move_to(cr, 0, h);
        for (int x = 0; x <= w; x += 4)
            cairo_line_to(cr, x, base - amp * std::sin(x / 640.0 * 2 * kPi * 1.3 + phase));
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        setLinear(cr, 0, base - amp, 0, h, {{0, top}, {1, bottom}});
        cairo_fill(cr);
    };
    hill(112, 18, 0.6, Rgba::bytes(255, 190, 200, 200), Rgba::bytes(230, 120, 170));
    hill(150, 12, 2.4, Rgba::bytes(130, 220, 150), Rgba::bytes(70, 170, 110));
    struct Placed { double x, size, angle; int kind; const char* theme; };
    const Placed cubes[] = {
        {46, 52, -0.12, 1, "candy"},  {98, 40, 0.1, 5, "candy"},   {178, 46, 0.05, 3, "fruit"},
        {452, 44, -0.08, 7, "fruit"}, {512, 56, 0.12, 6, "candy"}, {580, 42, -0.04, 2, "candy"},
        {548, 36, 0.3, 8, "fruit"},
    };
    for (const Placed& p : cubes) {
        const double ground = 150 - 12 * std::sin(p.x / 640.0 * 2 * kPi * 1.3 + 2.4);
        const double cy = (p.x == 548 ? ground - 56 - p.size / 2 + 6 : ground - p.size / 2 + 6);
        c.softShadow([&](cairo_t* k) {
            cairo_save(k);
            cairo_translate(k, p.x, ground + 4);
            cairo_scale(k, 1, 0.25);
            cairo_arc(k, 0, 0, p.size * 0.55, 0, 2 * kPi);
            cairo_restore(k);
        }, 0, 0, 4, Rgba{0, 0.2, 0.1, 0.35});
        paintCube(c, p.theme, p.kind, p.x, cy, p.size, p.angle);
    }
    return c.save(out, "bg/bj_0_0.png");
}

bool boardPanel(const std::string& out)
{
    Canvas c(kBoardW, kBoardH);
    cairo_t* cr = c.cr();
    // The cells' area in picture coordinates (y down).
    const double left = kCellsLeft, top = c.flipY(kCellsBottom + kCellsSize);
    const double frame = 12;
    auto panel = [&](cairo_t* k) {
        roundedRect(k, left - frame, top - frame, kCellsSize + 2 * frame, kCellsSize + 2 * frame, 24);
    };
    c.softShadow(panel, 0, 8, 12, Rgba{0.05, 0.08, 0.25, 0.45});
    panel(cr);
    setLinear(cr, 0, top - frame, 0, top + kCellsSize + frame,
              {{0, Rgba::bytes(52, 72, 150)}, {1, Rgba::bytes(36, 50, 116)}});
    cairo_fill(cr);
    // The frame's bevel: light above, a dark inset groove around the cells.
    roundedRect(cr, left - frame + 1.5, top - frame + 1.5, kCellsSize + 2 * frame - 3,
                kCellsSize + 2 * frame - 3, 22.5);
    setColour(cr, Rgba{1, 1, 1, 0.28});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    roundedRect(cr, left - 3, top - 3, kCellsSize + 6, kCellsSize + 6, 10);
    setColour(cr, kNavy.darker(0.2));
    cairo_fill(cr);
    // The tray's shelf: a calm translucent band behind the three slots.
    const double trayTop = c.flipY(kTrayY + 92), trayBottom = c.flipY(kTrayY - 92);
    roundedRect(cr, 18, trayTop, kBoardW - 36, trayBottom - trayTop, 30);
    setLinear(cr, 0, trayTop, 0, trayBottom,
              {{0, Rgba{1, 1, 1, 0.16}}, {1, Rgba{1, 1, 1, 0.07}}});
    cairo_fill_preserve(cr);
    setColour(cr, Rgba{1, 1, 1, 0.22});
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return c.save(out, "bg/play_bg.png");
}

bool traySlot(const std::string& out)
{
    Canvas c(170, 170);
    cairo_t* cr = c.cr();
    const double m = 12, s = 170 - 2 * m, r = 30;
    roundedRect(cr, m, m, s, s, r);
    setLinear(cr, 0, m, 0, m + s, {{0, Rgba{0.06, 0.1, 0.3, 0.24}}, {1, Rgba{0.06, 0.1, 0.3, 0.12}}});
    cairo_fill(cr);
    // Inner shadow at the top edge and a light lip at the bottom make it read as a well.
    cairo_save(cr);
    roundedRect(cr, m, m, s, s, r);
    cairo_clip(cr);
    c.softShadow([&](cairo_t* k) {
        cairo_rectangle(k, -50, -50, 270, 270);
        roundedRect(k, m, m + 5, s, s, r);
        cairo_set_fill_rule(k, CAIRO_FILL_RULE_EVEN_ODD);
    }, 0, 0, 6, Rgba{0.02, 0.05, 0.2, 0.35});
    cairo_restore(cr);
    roundedRect(cr, m + 0.75, m + 0.75, s - 1.5, s - 1.5, r);
    setLinear(cr, 0, m, 0, m + s, {{0, Rgba{1, 1, 1, 0.05}}, {1, Rgba{1, 1, 1, 0.45}}});
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return c.save(out, "asset/bj_1_1.png");
}

// One cell of the checkerboard. The two tones differ enough to be told apart at a glance (and
// by a pixel read at the cell's centre) but stay dark and quiet under the bright cubes.
bool cell(const std::string& out, const char* name, const Rgba& tone)
{
    Canvas c(50, 50);
    cairo_t* cr = c.cr();
    roundedRect(cr, 1.5, 1.5, 47, 47, 6);
    setLinear(cr, 0, 1.5, 0, 48.5, {{0, tone.lighter(0.06)}, {1, tone.darker(0.06)}});
    cairo_fill(cr);
    roundedRect(cr, 2, 2, 46, 46, 5.5);
    setLinear(cr, 0, 2, 0, 48, {{0, Rgba{1, 1, 1, 0.10}}, {0.5, Rgba{1, 1, 1, 0}}, {1, Rgba{0, 0, 0, 0.12}}});
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    return c.save(out, std::string("block/") + name);
}

// The veil laid over a landing shade's cube, the size of a cell: a light fill and a bright
// rim, so the cells a dragged piece would take stand out over the dark board in every theme
// (the cube under it, drawn faint, still tells its colour).
bool landingVeil(const std::string& out)
{
    Canvas c(50, 50);
    cairo_t* cr = c.cr();
    roundedRect(cr, 2, 2, 46, 46, 7);
    setColour(cr, Rgba{1, 1, 1, 0.36});
    cairo_fill(cr);
    roundedRect(cr, 3, 3, 44, 44, 6.5);
    setColour(cr, Rgba{1, 1, 1, 0.9});
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    return c.save(out, "block/shade.png");
}

// A dark translucent card with a light rim and a soft shadow, filling w x h less a margin:
// what the board lays its lines of help and its stuck notice on, for white text.
bool helpCard(const std::string& out, const std::string& name, int w, int h, double radius)
{
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    auto card = [&](cairo_t* k) { roundedRect(k, 5, 3, w - 10.0, h - 9.0, radius); };
    c.softShadow(card, 0, 3, 5, Rgba{0, 0, 0.1, 0.38});
    card(cr);
    setColour(cr, Rgba::bytes(34, 24, 78, 220));
    cairo_fill_preserve(cr);
    setColour(cr, Rgba{1, 1, 1, 0.58});
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    return c.save(out, name);
}

bool topBar(const std::string& out)
{
    // The bar behind the two scores. Its width is stretched to the window, so it is drawn
    // uniform across except for its rounded lower corners.
    const int w = 640, h = 150;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const double barH = 128, r = 34;
    auto bar = [&](cairo_t* k) {
        cairo_move_to(k, 0, -2);
        cairo_line_to(k, w, -2);
        cairo_arc(k, w - r - 6, barH - r, r, 0, kPi / 2);
        cairo_arc(k, r + 6, barH - r, r, kPi / 2, kPi);
        cairo_close_path(k);
    };
    c.softShadow(bar, 0, 6, 8, Rgba{0.05, 0.1, 0.3, 0.35});
    bar(cr);
    setLinear(cr, 0, 0, 0, barH,
              {{0, Rgba::bytes(40, 56, 130, 240)}, {1, Rgba::bytes(30, 42, 104, 240)}});
    cairo_fill(cr);
    // A light edge along the bottom curve.
    cairo_new_path(cr);
    cairo_arc(cr, w - r - 6, barH - r - 2, r, 0, kPi / 2);
    cairo_arc(cr, r + 6, barH - r - 2, r, kPi / 2, kPi);
    setColour(cr, Rgba{1, 1, 1, 0.18});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return c.save(out, "ui/top_bar.png");
}

bool crownIcon(const std::string& out)
{
    Canvas c(44, 36);
    cairo_t* cr = c.cr();
    const Rgba gold = Rgba::bytes(255, 200, 40);
    c.softShadow([&](cairo_t* k) { paintIcon(k, Icon::Crown, 22, 18, 34); }, 0, 2, 1.5,
                 Rgba{0.3, 0.15, 0, 0.5});
    cairo_save(cr);
    setLinear(cr, 0, 4, 0, 30, {{0, gold.lighter(0.45)}, {1, gold.darker(0.15)}});
    paintIcon(cr, Icon::Crown, 22, 18, 34);
    cairo_restore(cr);
    // Jewels on the three points.
    const double jewels[3][2] = {{22, 7.5}, {10, 11}, {34, 11}};
    for (const auto& j : jewels) {
        cairo_arc(cr, j[0], j[1], 2.3, 0, 2 * kPi);
        setColour(cr, Rgba::bytes(236, 62, 74));
        cairo_fill(cr);
    }
    return c.save(out, "ui/icon_crown.png");
}

bool title(const std::string& out)
{
    Canvas c(560, 220);
    drawTitleWord(c, 280, 92, 540, 96);
    // A row of the eight kinds under the word.
    for (int k = 1; k <= kKindCount; ++k)
        paintCube(c, "candy", k, 280 + (k - 4.5) * 34, 182, 30, (k % 2 ? -0.08 : 0.08));
    return c.save(out, "asset/logo_bj.png");
}

bool splash(const std::string& out)
{
    Canvas c(kWindowW, kWindowH);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, kWindowW, kWindowH);
    setLinear(cr, 0, 0, 0, kWindowH,
              {{0, Rgba::bytes(70, 196, 240)}, {0.6, Rgba::bytes(42, 173, 222)},
               {1, Rgba::bytes(40, 120, 200)}});
    cairo_fill(cr);
    scatterBokeh(c, 31, 18, 14, 60, 0.14);
    // A few cubes of every theme tumbling around the title.
    struct Placed { double x, y, size, angle; int kind; const char* theme; };
    const Placed cubes[] = {
        {120, 260, 84, -0.25, 1, "fruit"},   {520, 300, 72, 0.3, 6, "candy"},
        {90, 760, 70, 0.2, 4, "cartoon"},    {540, 720, 90, -0.18, 7, "normal"},
        {320, 860, 78, 0.1, 3, "doodle"},    {230, 960, 52, -0.4, 5, "candy"},
        {430, 990, 58, 0.35, 2, "fruit"},    {330, 300, 46, 0.5, 8, "cartoon"},
    };
    for (const Placed& p : cubes) {
        c.softShadow([&](cairo_t* k) {
            cairo_save(k);
            cairo_translate(k, p.x, p.y);
            cairo_rotate(k, p.angle);
            roundedRect(k, -p.size * 0.45, -p.size * 0.45, p.size * 0.9, p.size * 0.9, p.size * 0.2);
            cairo_restore(k);
        }, 4, 10, 10, Rgba{0.02, 0.1, 0.3, 0.3});
        paintCube(c, p.theme, p.kind, p.x, p.y, p.size, p.angle);
    }
    drawTitleWord(c, kWindowW / 2.0, 520, 580, 104);
    return c.save(out, "bg/default.png");
}

} // namespace

void drawTitleWord(Canvas& canvas, double cx, double cy, double maxWidth, double size, bool shadow)
{
    static const char kWord[] = "GLINTWORK";
    const int n = static_cast<int>(sizeof(kWord)) - 1;
    // Letters sit a little apart so their outlines do not merge.
    const double tracking = size * 0.02;
    const std::string word(kWord);
    size = fitTextSize(word, size, maxWidth - size * 0.4, tracking);
    double x = cx - textWidth(word, size, tracking) / 2;
    cairo_t* cr = canvas.cr();
    for (int i = 0; i < n; ++i) {
        const std::string letter(1, kWord[i]);
        const double w = textWidth(letter, size);
        const Rgba colour = kindColour(i % kKindCount + 1);
        TextStyle style;
        style.size = size;
        style.top = colour.lighter(0.55);
        style.bottom = colour;
        style.outline = Rgba::bytes(34, 30, 74);
        style.outlineWidth = size * 0.07;
        style.shadow = shadow ? Rgba{0.05, 0.05, 0.2, 0.45} : Rgba{0, 0, 0, 0};
        style.shadowDy = size * 0.06;
        style.shadowBlur = size * 0.04;
        cairo_save(cr);
        const double bounce = (i % 2 == 0 ? -1 : 1) * size * 0.04;
        cairo_translate(cr, x + w / 2, cy + bounce);
        cairo_rotate(cr, (i % 3 - 1) * 0.06);
        drawText(canvas, letter, 0, 0, style);
        cairo_restore(cr);
        x += w + tracking;
    }
}

bool drawBoardPictures(const std::string& out)
{
    return boardBackground(out) && menuBackground(out) && menuBottomStrip(out) &&
           boardPanel(out) && traySlot(out) &&
           cell(out, "db_1.png", Rgba::bytes(50, 70, 138)) &&
           cell(out, "db_2.png", Rgba::bytes(36, 50, 104)) && landingVeil(out) && helpCard(out, "ui/hint_bar.png", 560, 48, 18) &&
           helpCard(out, "ui/stuck_card.png", 480, 170, 30) && topBar(out) && crownIcon(out) &&
           title(out) && splash(out);
}

} // namespace contentgen
