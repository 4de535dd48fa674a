#pragma once

// The eight cube kinds: the colour family and the small mark that tell them apart. The mark
// carries the kind for players who cannot tell the colours apart, so every theme draws it.

#include "Rgba.hpp"

#include <cairo.h>

namespace contentgen {

// Number of cube kinds (kinds are 1..kKindCount).
constexpr int kKindCount = 8;

// The kind's base colour: 1 red, 2 orange, 3 yellow, 4 green, 5 cyan, 6 blue, 7 purple,
// 8 pink. Out-of-range kinds give grey.
Rgba kindColour(int kind);

// Adds the kind's mark as a closed path centred on (cx, cy), about `size` pixels across:
// 1 heart, 2 star, 3 ring, 4 triangle, 5 diamond, 6 square, 7 crescent moon, 8 cross.
// Out-of-range kinds add nothing.
void markPath(cairo_t* cr, int kind, double cx, double cy, double size);

} // namespace contentgen
