/*
 * Packs a set of characters onto one PNG page and writes the text file that says where each glyph
 * lies. The work runs in a fixed order: filter the characters, measure and place them on a scratch
 * context, size the page from the last shelf, then paint shadow, outline and fill. The list of
 * glyphs built while measuring drives both the painting and the text file, so the two agree on
 * every rectangle. The scratch context keeps its selected face and is asked again later for the
 * height of a capital.
 */
#include "BitmapFont.hpp"

#include "Canvas.hpp"
#include "Draw.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace contentgen {

namespace {

// A glyph without ink, such as the space, keeps w at 0; painting skips it, but its advance is
// still written out.
struct Glyph {
    char ch = 0;
    int x = 0, y = 0, w = 0, h = 0; // rectangle on the page
    int xoffset = 0, yoffset = 0, xadvance = 0;
    int left = 0, top = 0;          // ink box corner relative to the pen on the baseline
};

// Space left around each glyph's ink for the outline, the shadow's offset and its blur.
int glyphMargin(const TextStyle& s)
{
    // The larger of the two offsets is used on all four sides, whatever the shadow's direction.
    // With outline 3, offsets 0 and 4 and blur 2 the margin is ceil(3 + 6) + 1 = 10.
    const double shadow = s.shadow.a > 0
                              ? std::max(std::fabs(s.shadowDx), std::fabs(s.shadowDy)) + s.shadowBlur
                              : 0;
    return static_cast<int>(std::ceil(s.outlineWidth + shadow)) + 1;
}

int nextPowerOfTwo(int v)
{
    // Gives 130 -> 256 and 128 -> 128; zero or less gives 1.
    int p = 1;
    while (p < v)
        p *= 2;
    return p;
}

} // namespace

bool writeBitmapFont(const std::string& out, const std::string& stem, const std::string& chars,
                     const TextStyle& style, int pageWidth)
{
    // Keeps the order of first appearance, so "A1A" becomes "A1"; that order also decides the
    // packing.
    std::string unique;
    for (char c : chars)
        if (unique.find(c) == std::string::npos && c >= 32 && c < 127)
            unique += c;

    // Measuring happens on a scratch context with the face selected.
    Canvas scratch(1, 1);
    cairo_t* mcr = scratch.cr();
    selectBoldFont(mcr, style.size);
    cairo_font_extents_t fe;
    cairo_font_extents(mcr, &fe);
    const int margin = glyphMargin(style);
    // The baseline lies one margin lower than the bare ascent, which leaves room for the outline
    // and shadow above tall glyphs.
    const int base = static_cast<int>(std::lround(fe.ascent)) + margin;
    const int lineHeight = static_cast<int>(std::lround(fe.ascent + fe.descent)) + 2 * margin;

    std::vector<Glyph> glyphs;
    const int gap = 2;
    int penX = gap, penY = gap, shelf = 0;
    for (char c : unique) {
        const char s[2] = {c, 0};
        cairo_text_extents_t e;
        cairo_text_extents(mcr, s, &e);
        Glyph g;
        g.ch = c;
        g.xadvance = static_cast<int>(std::lround(e.x_advance + style.tracking));
        if (e.width > 0 && e.height > 0) {
            // Rounding outwards, floor here and ceil below, keeps partly covered edge pixels
            // inside the box.
            g.left = static_cast<int>(std::floor(e.x_bearing)) - margin;
            g.top = static_cast<int>(std::floor(e.y_bearing)) - margin;
            const int right = static_cast<int>(std::ceil(e.x_bearing + e.width)) + margin;
            const int bottom = static_cast<int>(std::ceil(e.y_bearing + e.height)) + margin;
            g.w = right - g.left;
            g.h = bottom - g.top;
            // Checked before the wrap below, so a glyph that starts a new shelf is known to fit on
            // it.
            if (g.w + 2 * gap > pageWidth) {
                std::fprintf(stderr, "contentgen: glyph '%c' of %s is wider than its page\n", c,
                             stem.c_str());
                return false;
            }
            // Starts a new shelf under the tallest glyph of the current one. On a 256 page with
            // penX at 230, a glyph 30 wide needs 262 and wraps.
            if (penX + g.w + gap > pageWidth) {
                penX = gap;
                penY += shelf + gap;
                shelf = 0;
            }
            g.x = penX;
            g.y = penY;
            penX += g.w + gap;
            shelf = std::max(shelf, g.h);
            g.xoffset = g.left;
            // Turns a distance from the baseline into one from the line's top: base 35 and top -27
            // give 8.
            g.yoffset = base + g.top;
        }
        glyphs.push_back(g);
    }
    // With no glyphs this is 2 + 0 + 2 = 4, so the page is still a valid size.
    const int pageHeight = nextPowerOfTwo(penY + shelf + gap);

    Canvas page(pageWidth, pageHeight);
    cairo_t* cr = page.cr();
    cairo_text_extents_t cap;
    cairo_text_extents(mcr, "H", &cap);
    // Selects the face on whichever context it is given, because the shadow is drawn through its
    // own callback argument.
    auto glyphPaths = [&](cairo_t* k) {
        selectBoldFont(k, style.size);
        for (const Glyph& g : glyphs) {
            if (g.w == 0)
                continue;
            const char s[2] = {g.ch, 0};
            // Places the pen so that the inked box's corner, margin included, falls on (x, y).
            cairo_move_to(k, g.x - g.left, g.y - g.top);
            cairo_text_path(k, s);
        }
    };
    if (style.shadow.a > 0) {
        page.softShadow(
            [&](cairo_t* k) {
                glyphPaths(k);
                if (style.outlineWidth > 0) {
                    // A stroke is centred on the contour, so twice the width puts outlineWidth
                    // outside it; the fill painted later covers the inner half.
                    cairo_set_line_width(k, style.outlineWidth * 2);
                    cairo_set_line_join(k, CAIRO_LINE_JOIN_ROUND);
                    cairo_stroke_preserve(k);
                }
            },
            style.shadowDx, style.shadowDy, style.shadowBlur, style.shadow);
    }
    cairo_new_path(cr);
    glyphPaths(cr);
    if (style.outlineWidth > 0 && style.outline.a > 0) {
        setColour(cr, style.outline);
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    // Drops the path of all glyphs, which would otherwise be filled with the first glyph's
    // gradient.
    cairo_new_path(cr);
    // Each glyph gets the fill gradient from cap height to baseline of its own cell.
    for (const Glyph& g : glyphs) {
        if (g.w == 0)
            continue;
        const char s[2] = {g.ch, 0};
        const double baseline = g.y - g.top;
        selectBoldFont(cr, style.size);
        cairo_move_to(cr, g.x - g.left, baseline);
        cairo_text_path(cr, s);
        // y_bearing is negative for a capital, so the gradient starts at the top of an H and ends
        // at the baseline.
        setLinear(cr, 0, baseline + cap.y_bearing, 0, baseline,
                  {{0, style.top}, {1, style.bottom}});
        cairo_fill(cr);
    }

    const std::filesystem::path stemPath(stem);
    // Only the file name is recorded, as both files land in the same directory: "fonts/score"
    // gives "score.png".
    const std::string pageName = stemPath.filename().string() + ".png";
    if (!page.save(out, stem + ".png"))
        return false;

    std::ostringstream fnt;
    fnt << "info face=\"DejaVu Sans Bold\" size=" << std::lround(style.size)
        << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0"
        << " spacing=" << gap << "," << gap << "\n";
    fnt << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << pageWidth
        << " scaleH=" << pageHeight << " pages=1 packed=0\n";
    fnt << "page id=0 file=\"" << pageName << "\"\n";
    fnt << "chars count=" << glyphs.size() << "\n";
    for (const Glyph& g : glyphs)
        fnt << "char id=" << static_cast<int>(g.ch) << " x=" << g.x << " y=" << g.y
            << " width=" << g.w << " height=" << g.h << " xoffset=" << g.xoffset
            << " yoffset=" << g.yoffset << " xadvance=" << g.xadvance << " page=0 chnl=15\n";

    const std::filesystem::path file = std::filesystem::path(out) / (stem + ".fnt");
    std::ofstream f(file, std::ios::binary);
    f << fnt.str();
    // Closing flushes the buffer, so a write that fails late still shows in the check below.
    f.close();
    if (!f) {
        std::fprintf(stderr, "contentgen: cannot write %s\n", file.string().c_str());
        return false;
    }
    return true;
}

} // namespace contentgen
