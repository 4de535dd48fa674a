#pragma once

#include "Rgba.hpp"

namespace contentgen {

// One colour stop of a gradient: `offset` runs from 0 (gradient start) to 1 (gradient end).
struct GradientStop {
    double offset = 0;
    Rgba colour;
};

} // namespace contentgen
