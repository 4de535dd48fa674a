#pragma once

#include "Rgba.hpp"

namespace contentgen {

// How `drawText` paints a label: a vertical fill gradient, an outline stroked around the
// glyphs (under the fill, so it only shows outside them), and a soft drop shadow.
struct TextStyle {
    double size = 30;                  // font size in pixels (em height)
    Rgba top = Rgba{1, 1, 1, 1};       // fill at the top of the capitals
    Rgba bottom = Rgba{1, 1, 1, 1};    // fill at the baseline
    Rgba outline = Rgba{0, 0, 0, 0};   // outline colour; transparent for none
    double outlineWidth = 0;           // outline thickness outside the glyphs, in pixels
    Rgba shadow = Rgba{0, 0, 0, 0};    // shadow colour; transparent for none
    double shadowDx = 0, shadowDy = 3; // shadow offset
    double shadowBlur = 3;             // shadow blur radius
    double tracking = 0;               // extra space between letters, in pixels
};

} // namespace contentgen
