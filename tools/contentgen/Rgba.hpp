#pragma once

#include <algorithm>
#include <cstdint>

namespace contentgen {

// A straight (not premultiplied) colour with components in 0..1. Pictures are designed with
// these and handed to cairo, which premultiplies on its side.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;

    // A colour from 0..255 components, as design tools show them.
    static constexpr Rgba bytes(int r8, int g8, int b8, int a8 = 255)
    {
        return Rgba{r8 / 255.0, g8 / 255.0, b8 / 255.0, a8 / 255.0};
    }

    // The same colour with another opacity.
    constexpr Rgba alpha(double newAlpha) const { return Rgba{r, g, b, newAlpha}; }

    // Component-wise blend towards `other` by t (0 keeps this colour, 1 gives `other`).
    constexpr Rgba mix(const Rgba& other, double t) const
    {
        return Rgba{r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t,
                    a + (other.a - a) * t};
    }

    // Towards white by t, keeping the opacity: the lit side of a shape.
    constexpr Rgba lighter(double t) const { return mix(Rgba{1, 1, 1, a}, t); }

    // Towards black by t, keeping the opacity: the shaded side of a shape.
    constexpr Rgba darker(double t) const { return mix(Rgba{0, 0, 0, a}, t); }

    // Desaturated copy (t = 1 is fully grey), for disabled controls.
    Rgba greyed(double t) const
    {
        double y = 0.3 * r + 0.59 * g + 0.11 * b;
        return mix(Rgba{y, y, y, a}, t);
    }
};

} // namespace contentgen
