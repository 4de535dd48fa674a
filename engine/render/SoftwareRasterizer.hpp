#pragma once

#include "engine/base/Geometry.hpp"
#include "engine/render/StretchedPictureCache.hpp"

#include <SDL.h>

#include <cstdint>

namespace eng {

class Texture2D;

// Draws textured and solid triangles into a 32-bit ARGB surface on the CPU: the fill of
// offscreen software frames (headless runs, screenshots, benchmarks). It takes the renderer's
// batches as they are (vertices in pixels, y down, and triangle indices) and draws them as
// SDL's software renderer always drew them here, much faster:
// - two triangles laid out as the renderer lays out an axis-aligned quad (vertex 0 bottom left,
//   then bottom right, top right, top left; triangles 0 1 3 and 1 2 3) are a rectangle: its
//   edges are cut to whole pixels (left and top rounded toward zero, then the width and height),
//   and the picture's pixels under the quad's uv rectangle are stretched to it bilinearly,
//   through a cache that keeps each stretch from frame to frame;
// - other triangles (rotated quads) have their corners cut to whole pixels and cover the pixels
//   whose centres lie inside (an edge through a centre belongs to the triangle on its left or
//   top); each such pixel takes the picture's nearest pixel, the uv scaled by the size less one;
// - the vertex colour tints the picture (exact products / 255) and blends it over the target by
//   its alpha; an untinted rectangle blends with shifts, as before. Every pixel of the target
//   stays opaque.
// The target surface is not owned and must outlive the rasteriser.
class SoftwareRasterizer {
public:
    // The pixels of a picture to draw from (see StretchedPictureCache::Source).
    using Picture = StretchedPictureCache::Source;
    // The decoded pixels of a texture (decoded now if need be; no pixels when they cannot be).
    static Picture pictureOf(Texture2D& texture);

    explicit SoftwareRasterizer(SDL_Surface* target);
    SoftwareRasterizer(const SoftwareRasterizer&) = delete;
    SoftwareRasterizer& operator=(const SoftwareRasterizer&) = delete;

    // Fills the target with the colour (opaque) and starts a frame, without a clip.
    void beginFrame(const Color4B& clear);
    // Draws only inside `clip` (target pixels) from now on; null draws everywhere.
    void setClip(const SDL_Rect* clip);
    // Draws the triangles `indices` make of `vertices`, textured by `picture` (null: solid).
    // Each triangle takes the colour of its first vertex.
    void drawGeometry(const Picture* picture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount);

    // Pictures stretched for rectangles, kept between frames.
    const StretchedPictureCache& getCache() const { return m_cache; }

private:
    struct Span {
        int left, top, right, bottom;  // exclusive right and bottom
        bool empty() const { return left >= right || top >= bottom; }
    };

    // The renderer's rectangle layout at indices[0..5], with axis-aligned corners.
    static bool isRectangle(const SDL_Vertex* vertices, int vertexCount, const int* indices);
    void drawRectangle(const Picture* picture, const SDL_Vertex* quad);
    void fillRectangle(const SDL_Vertex* quad);
    void drawTriangle(const Picture* picture, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);
    // The part of [left, right) x [top, bottom) inside the clip.
    Span clipped(int left, int top, int right, int bottom) const;
    std::uint32_t* row(int y) const { return m_pixels + static_cast<std::ptrdiff_t>(y) * m_pitch; }

    SDL_Surface* m_target;
    std::uint32_t* m_pixels;
    int m_pitch;  // in pixels
    Span m_clip;
    StretchedPictureCache m_cache;
    // The shown part of a rectangle too large to keep, made again for each one.
    StretchedPictureCache::Stretched m_scratch;
};

} // namespace eng
