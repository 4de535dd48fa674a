// The three bitmap fonts: score digits, the general text font and the lucky-spin font. Their
// fills are white or nearly so, because labels are tinted by vertex colour; the dark outline
// keeps them readable on any background and survives the tint.

#include "BitmapFont.hpp"
#include "Generators.hpp"

#include <string>

namespace contentgen {

namespace {

std::string printableAscii()
{
    std::string s;
    for (int c = 32; c < 127; ++c)
        s += static_cast<char>(c);
    return s;
}

std::string letters()
{
    std::string s;
    for (char c = 'A'; c <= 'Z'; ++c)
        s += c;
    for (char c = 'a'; c <= 'z'; ++c)
        s += c;
    return s;
}

} // namespace

bool generateFonts(const std::string& out)
{
    TextStyle score;
    score.size = 46;
    score.top = Rgba{1, 1, 1, 1};
    score.bottom = Rgba::bytes(232, 238, 255);
    score.outline = Rgba::bytes(28, 30, 70);
    score.outlineWidth = 3.5;
    score.shadow = Rgba{0, 0, 0.1, 0.5};
    score.shadowDy = 3;
    score.shadowBlur = 2;
    score.tracking = 2;

    TextStyle text;
    text.size = 26;
    text.outline = Rgba::bytes(28, 30, 70);
    text.outlineWidth = 2.2;
    text.shadow = Rgba{0, 0, 0.1, 0.4};
    text.shadowDy = 2;
    text.shadowBlur = 1.5;
    text.tracking = 1;

    TextStyle spin;
    spin.size = 32;
    spin.top = Rgba{1, 1, 1, 1};
    spin.bottom = Rgba::bytes(255, 232, 160);
    spin.outline = Rgba::bytes(90, 30, 80);
    spin.outlineWidth = 3;
    spin.shadow = Rgba{0.1, 0, 0.1, 0.45};
    spin.shadowDy = 2.5;
    spin.shadowBlur = 2;
    spin.tracking = 1;

    return writeBitmapFont(out, "fonts/score", "0123456789+-:,. ", score, 256) &&
           writeBitmapFont(out, "fonts/text", printableAscii(), text, 512) &&
           writeBitmapFont(out, "fonts/spin_sz-export", "0123456789x+ " + letters(), spin, 512);
}

} // namespace contentgen
