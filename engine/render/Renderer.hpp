#pragma once

#include "engine/base/Geometry.hpp"

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace eng {

class Texture2D;

// Collects the quads of a frame and draws them through SDL_RenderGeometry, one call per run
// of quads that share a texture. Quads arrive in design space (y up); the mapping to the
// target's pixels (y down) happens here, once per vertex.
class Renderer {
public:
    // Draws into `target` (not owned), whose output is `pixelSize`; `scale` is pixels per point.
    Renderer(SDL_Renderer* target, Size pixelSize, float scale);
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

    // What a frame sent to SDL, batch by batch (for benchmarks that replay a frame's quads).
    struct Batch {
        SDL_Texture* texture;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    // While set, every flushed batch is also appended here.
    void setCapture(std::vector<Batch>* capture) { m_capture = capture; }

    SDL_Renderer* getTarget() const { return m_target; }
    float getScale() const { return m_scale; }
    std::size_t getDrawCalls() const { return m_drawCalls; }
    std::size_t getQuads() const { return m_quads; }

private:
    void addQuad(SDL_Texture* texture, const AffineTransform& toWorld, const Rect& local, const Rect& uv,
                 const Color4B& color);

    SDL_Renderer* m_target;
    Size m_pixelSize;
    float m_scale;
    SDL_Texture* m_batchTexture = nullptr;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    std::size_t m_drawCalls = 0;
    std::size_t m_quads = 0;
    std::vector<Batch>* m_capture = nullptr;
};

} // namespace eng
