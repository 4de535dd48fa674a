#pragma once

#include "engine/base/Geometry.hpp"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class SoftwareRasterizer;
class Texture2D;

// Collects the quads of a frame and draws them, one batch per run of quads that share a
// texture: through SDL_RenderGeometry, or, on an offscreen software surface, through the
// engine's own SoftwareRasterizer, which fills the same pixels much faster. Quads arrive in
// design space (y up); the mapping to the target's pixels (y down) happens here, once per vertex.
class Renderer {
public:
    // Draws into `target` (not owned), whose output is `pixelSize`; `scale` is pixels per point.
    // With `fill` (a 32-bit ARGB surface, not owned, the one `target` draws into), quads are
    // filled into it by the rasteriser and `target` is only used to read the frame back.
    Renderer(SDL_Renderer* target, Size pixelSize, float scale, SDL_Surface* fill = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears the target and starts counting a new frame.
    void beginFrame(const Color4B& clear);
    // Draws what is still batched.
    void endFrame() { flush(); }

    // A textured quad: `local` is the quad in node space, `uv` the part of the texture (0..1,
    // origin top-left), `color` tints it (alpha is the opacity).
    void drawTexturedQuad(Texture2D* texture, const AffineTransform& toWorld, const Rect& local, const Rect& uv,
                          const Color4B& color);
    // A solid quad.
    void drawSolidRect(const AffineTransform& toWorld, const Rect& local, const Color4B& color);
    // Draws the batch now.
    void flush();

    // Restricts what is drawn from now on to `worldRect` (design space), within the clip
    // already in force, until the matching popClip. Quads wholly outside the clip are dropped.
    // Every push needs its pop within the frame; beginFrame starts without a clip.
    void pushClip(const Rect& worldRect);
    void popClip();
    // The clip in force (design space); false when drawing is not clipped.
    bool getClip(Rect& worldRect) const;

    // What a frame drew, batch by batch (for benchmarks that replay a frame's quads). `texture`
    // is the picture's SDL texture of the target, made for the capture when the rasteriser draws.
    struct Batch {
        SDL_Texture* texture;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        // The clip rectangle in the target's pixels, when `clipped`.
        bool clipped = false;
        SDL_Rect clip{0, 0, 0, 0};
        // The picture drawn from (an atlas page or a picture of its own); null for solid quads.
        Texture2D* picture = nullptr;
    };
    // While set, every flushed batch is also appended here.
    void setCapture(std::vector<Batch>* capture) { m_capture = capture; }

    SDL_Renderer* getTarget() const { return m_target; }
    // The engine's rasteriser when it fills the frames, else null.
    SoftwareRasterizer* getRasterizer() const { return m_rasterizer.get(); }
    float getScale() const { return m_scale; }
    // The design-to-pixel scale of the next quads (the design resolution changed).
    void setScale(float scale) { m_scale = scale; }
    std::size_t getDrawCalls() const { return m_drawCalls; }
    std::size_t getQuads() const { return m_quads; }
    // Pixels the frame's quads cover, overlaps counted as often as they are drawn (the fill).
    double getCoveredPixels() const { return m_coveredPixels; }

private:
    void addQuad(Texture2D* texture, const AffineTransform& toWorld, const Rect& local, const Rect& uv,
                 const Color4B& color);
    // Hands the clip on top of the stack (or none) to SDL.
    void applyClip();

    SDL_Renderer* m_target;
    Size m_pixelSize;
    float m_scale;
    std::unique_ptr<SoftwareRasterizer> m_rasterizer;
    Texture2D* m_batchTexture = nullptr;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    std::size_t m_drawCalls = 0;
    std::size_t m_quads = 0;
    double m_coveredPixels = 0;
    std::vector<Batch>* m_capture = nullptr;
    // Clips in design space, each already cut to the one below it.
    std::vector<Rect> m_clips;
    SDL_Rect m_pixelClip{0, 0, 0, 0};
};

} // namespace eng
