#pragma once

#include "Rgba.hpp"

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>

namespace contentgen {

// An RGBA picture being drawn: a cairo image surface with its drawing context.
//
// Coordinates are cairo's: origin at the top-left pixel corner, y growing downwards, one
// pixel per design point. The game's nodes measure y upwards from the bottom, so a picture
// that must line up with node coordinates converts with `flipY`.
//
// The canvas owns its surface and context; `cr()` and `surface()` lend them for custom
// drawing and stay valid until the canvas is destroyed. Every effect helper leaves the
// context's state (source, path, transform, clip) as it found it.
class Canvas {
public:
    // A fully transparent picture of the given size in pixels.
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The drawing context, owned by the canvas.
    cairo_t* cr() const { return m_cr; }
    // The pixels, owned by the canvas (premultiplied ARGB32).
    cairo_surface_t* surface() const { return m_surface; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // The cairo y of a y measured upwards from the picture's bottom edge.
    double flipY(double yUp) const { return m_height - yUp; }

    // Writes the picture as PNG to `root`/`name` (e.g. "block/db_1.png"), creating missing
    // folders. Prints what failed and returns false on any error.
    bool save(const std::string& root, const std::string& name) const;

    // Paints a soft, blurred copy of whatever `path` fills, in `colour`, shifted by (dx, dy):
    // a drop shadow when drawn before the shape, a glow with a light colour and no shift.
    // `path` must only build a path on the context it is given (it is filled by this call).
    // `blur` is the blur radius in pixels (0 gives a hard-edged copy).
    void softShadow(const std::function<void(cairo_t*)>& path, double dx, double dy,
                    double blur, const Rgba& colour);

    // Brightens or darkens each non-transparent pixel by a random amount up to `amount`
    // (0..1), from a generator seeded with `seed`: a grain for paper and matte surfaces.
    // Only pixels inside the bounding box x, y, w, h are touched.
    void addGrain(std::uint32_t seed, double amount, int x, int y, int w, int h);

    // The pixel at (x, y) as straight (unpremultiplied) 0..255 components in the order
    // r, g, b, a packed into one value 0xRRGGBBAA; 0 outside the picture. For checks.
    std::uint32_t pixel(int x, int y) const;

private:
    int m_width;
    int m_height;
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};

} // namespace contentgen
