#pragma once

namespace contentgen {

// An axis-aligned rectangle in cairo coordinates (x, y is the top-left corner).
struct Box {
    double x = 0, y = 0, w = 0, h = 0;

    double centreX() const { return x + w / 2; }
    double centreY() const { return y + h / 2; }
};

} // namespace contentgen
