#pragma once

// Drawing helpers shared by every picture set: paths, gradients, labels and the wobbly lines
// of the hand-drawn look. All take cairo coordinates (y down) and build or fill on the given
// context; none of them keeps state between calls.

#include "Canvas.hpp"
#include "GradientStop.hpp"
#include "Rgba.hpp"
#include "TextStyle.hpp"

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace contentgen {

// Adds a rectangle with corners rounded to radius r (clamped to half the shorter side).
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

// Adds a regular star of `points` tips between radii `outer` and `inner`; the first tip
// points up when `rotation` is 0 (radians, clockwise).
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation = 0);

// Adds a regular polygon of `sides` corners on radius r, first corner up.
void polygonPath(cairo_t* cr, double cx, double cy, double r, int sides, double rotation = 0);

// Adds a rounded rectangle whose edges wander by up to `amplitude` pixels, as if drawn by
// hand; the same seed always gives the same line.
void wobblyRoundedRect(cairo_t* cr, double x, double y, double w, double h, double r,
                       double amplitude, std::uint32_t seed);

// Adds a line from (x0, y0) to (x1, y1) that wanders like a pencil stroke.
void wobblyLine(cairo_t* cr, double x0, double y0, double x1, double y1, double amplitude,
                std::uint32_t seed);

// Makes `colour` the context's source.
void setColour(cairo_t* cr, const Rgba& colour);

// Makes a linear gradient from (x0, y0) to (x1, y1) the context's source.
void setLinear(cairo_t* cr, double x0, double y0, double x1, double y1,
               const std::vector<GradientStop>& stops);

// Makes a radial gradient between circle (x0, y0, r0) and circle (x1, y1, r1) the source.
void setRadial(cairo_t* cr, double x0, double y0, double r0, double x1, double y1, double r1,
               const std::vector<GradientStop>& stops);

// Selects the bold face at `size` pixels on the context, with hinting off so glyph shapes
// and advances do not depend on the pixel grid.
void selectBoldFont(cairo_t* cr, double size);

// The advance width of `text` in the bold face at `size`, including `tracking` per gap.
double textWidth(const std::string& text, double size, double tracking = 0);

// The largest size not above `size` at which `text` fits in `maxWidth`.
double fitTextSize(const std::string& text, double size, double maxWidth, double tracking = 0);

// Draws one line of text centred on (cx, cy): horizontally by its advance width, vertically
// by the height of its capitals (so words with and without descenders sit alike).
void drawText(Canvas& canvas, const std::string& text, double cx, double cy,
              const TextStyle& style);

// Draws several lines centred on (cx, cy), `lineGap` pixels from one baseline to the next.
void drawTextLines(Canvas& canvas, const std::vector<std::string>& lines, double cx, double cy,
                   double lineGap, const TextStyle& style);

} // namespace contentgen
