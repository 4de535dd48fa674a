#include "engine/render/Renderer.hpp"

#include "engine/render/SoftwareRasterizer.hpp"
#include "engine/render/Texture2D.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {

Renderer::Renderer(SDL_Renderer* target, Size pixelSize, float scale, SDL_Surface* fill)
    : m_target(target), m_pixelSize(pixelSize), m_scale(scale)
{
    if (fill) m_rasterizer = std::make_unique<SoftwareRasterizer>(fill);
    m_vertices.reserve(4096);
    m_indices.reserve(6144);
}

Renderer::~Renderer() = default;

void Renderer::beginFrame(const Color4B& clear)
{
    m_vertices.clear();
    m_indices.clear();
    m_batchTexture = nullptr;
    m_drawCalls = 0;
    m_quads = 0;
    m_coveredPixels = 0;
    m_clips.clear();
    if (m_rasterizer) {
        m_rasterizer->beginFrame(clear);
        return;
    }
    applyClip();
    SDL_SetRenderDrawColor(m_target, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(m_target);
}

namespace {

// The part [lo, hi] of a quad's side (0..1 along it) whose texture coordinate, running from
// `from` to `from + span` along the side, falls inside the stored part [start, start + length].
bool visibleSpan(float from, float span, float start, float length, float& lo, float& hi)
{
    if (span == 0) {
        lo = 0;
        hi = 1;
        return from >= start && from <= start + length;
    }
    float a = (start - from) / span, b = (start + length - from) / span;
    if (a > b) std::swap(a, b);
    lo = std::max(a, 0.0f);
    hi = std::min(b, 1.0f);
    return hi > lo;
}

} // namespace

void Renderer::drawTexturedQuad(Texture2D* texture, const AffineTransform& toWorld, const Rect& local, const Rect& uv,
                                const Color4B& color)
{
    if (!texture || color.a == 0 || !texture->prepareToDraw()) return;
    Texture2D* drawn = texture->getDrawTexture();
    // The rasteriser draws from the decoded pixels, SDL from its texture of them.
    if (m_rasterizer ? !drawn->getSurface() : !drawn->getSDLTexture(m_target)) return;
    if (!texture->isTrimmed()) {
        addQuad(drawn, toWorld, local, texture->mapUV(uv), color);
        return;
    }
    // A trimmed picture: only the part of the quad over the stored pixels is drawn, with the
    // uv of those pixels; the margin around them was fully transparent.
    const Rect& stored = texture->getStoredUV();
    float xLo = 0, xHi = 1, yLo = 0, yHi = 1;
    if (!visibleSpan(uv.origin.x, uv.size.width, stored.origin.x, stored.size.width, xLo, xHi)) return;
    // Texture rows run top-down: along the quad's height, t = 0 is its top edge.
    if (!visibleSpan(uv.origin.y, uv.size.height, stored.origin.y, stored.size.height, yLo, yHi)) return;
    const Rect part(local.getMinX() + xLo * local.size.width, local.getMaxY() - yHi * local.size.height,
                    (xHi - xLo) * local.size.width, (yHi - yLo) * local.size.height);
    const float u0 = (uv.origin.x + xLo * uv.size.width - stored.origin.x) / stored.size.width;
    const float u1 = (uv.origin.x + xHi * uv.size.width - stored.origin.x) / stored.size.width;
    const float v0 = (uv.origin.y + yLo * uv.size.height - stored.origin.y) / stored.size.height;
    const float v1 = (uv.origin.y + yHi * uv.size.height - stored.origin.y) / stored.size.height;
    addQuad(drawn, toWorld, part, texture->mapUV(Rect(u0, v0, u1 - u0, v1 - v0)), color);
}

void Renderer::drawSolidRect(const AffineTransform& toWorld, const Rect& local, const Color4B& color)
{
    if (color.a == 0) return;
    addQuad(nullptr, toWorld, local, Rect(0, 0, 1, 1), color);
}

void Renderer::addQuad(Texture2D* texture, const AffineTransform& toWorld, const Rect& local, const Rect& uv,
                       const Color4B& color)
{
    // Node space -> design space -> pixels (y flipped).
    const Vec2 corners[4] = {
        {local.getMinX(), local.getMinY()},
        {local.getMaxX(), local.getMinY()},
        {local.getMaxX(), local.getMaxY()},
        {local.getMinX(), local.getMaxY()},
    };
    // Texture rows run top-down: the bottom edge of the quad takes the bottom of the uv rect.
    const float u[4] = {uv.getMinX(), uv.getMaxX(), uv.getMaxX(), uv.getMinX()};
    const float v[4] = {uv.getMaxY(), uv.getMaxY(), uv.getMinY(), uv.getMinY()};
    if (!m_clips.empty() && !toWorld.applyToRect(local).intersectsRect(m_clips.back())) return;
    if (texture != m_batchTexture) {
        flush();
        m_batchTexture = texture;
    }
    const SDL_Color c{color.r, color.g, color.b, color.a};
    int base = static_cast<int>(m_vertices.size());
    for (int i = 0; i < 4; ++i) {
        Vec2 w = toWorld.apply(corners[i]);
        SDL_Vertex vertex;
        vertex.position.x = w.x * m_scale;
        vertex.position.y = m_pixelSize.height - w.y * m_scale;
        vertex.color = c;
        vertex.tex_coord.x = u[i];
        vertex.tex_coord.y = v[i];
        m_vertices.push_back(vertex);
    }
    // An axis-aligned quad goes as two triangles sharing the bottom-right to top-left diagonal:
    // SDL recognises that layout as a rectangle and, on the software renderer, blits it,
    // about three times faster than rasterising (the rasteriser does the same). A rotated quad
    // would then be drawn by rotating a copy of the picture, which is slower than rasterising,
    // so it goes as two triangles around the other diagonal, which SDL rasterises as they are.
    static const int kRectangle[6] = {0, 1, 3, 1, 2, 3};
    static const int kTriangles[6] = {0, 1, 2, 0, 2, 3};
    const bool axisAligned = toWorld.b == 0.0f && toWorld.c == 0.0f;
    for (int index : axisAligned ? kRectangle : kTriangles) m_indices.push_back(base + index);
    ++m_quads;
    // A quad is a parallelogram: its area is the cross product of two of its sides.
    const SDL_FPoint& p0 = m_vertices[static_cast<std::size_t>(base)].position;
    const SDL_FPoint& p1 = m_vertices[static_cast<std::size_t>(base) + 1].position;
    const SDL_FPoint& p3 = m_vertices[static_cast<std::size_t>(base) + 3].position;
    m_coveredPixels += std::fabs((p1.x - p0.x) * (p3.y - p0.y) - (p1.y - p0.y) * (p3.x - p0.x));
}

void Renderer::flush()
{
    if (m_indices.empty()) return;
    SDL_Texture* sdlTexture = nullptr;
    if (m_batchTexture && (!m_rasterizer || m_capture)) sdlTexture = m_batchTexture->getSDLTexture(m_target);
    if (m_capture) {
        m_capture->push_back(
            Batch{sdlTexture, m_vertices, m_indices, !m_clips.empty(), m_pixelClip, m_batchTexture});
    }
    const int vertexCount = static_cast<int>(m_vertices.size()), indexCount = static_cast<int>(m_indices.size());
    if (!m_rasterizer) {
        if (!m_batchTexture || sdlTexture)
            SDL_RenderGeometry(m_target, sdlTexture, m_vertices.data(), vertexCount, m_indices.data(), indexCount);
    } else if (!m_batchTexture) {
        m_rasterizer->drawGeometry(nullptr, m_vertices.data(), vertexCount, m_indices.data(), indexCount);
    } else {
        const SoftwareRasterizer::Picture picture = SoftwareRasterizer::pictureOf(*m_batchTexture);
        m_rasterizer->drawGeometry(&picture, m_vertices.data(), vertexCount, m_indices.data(), indexCount);
    }
    ++m_drawCalls;
    m_vertices.clear();
    m_indices.clear();
}

void Renderer::pushClip(const Rect& worldRect)
{
    flush();
    Rect clip = worldRect;
    if (!m_clips.empty()) {
        const Rect& outer = m_clips.back();
        float minX = std::max(clip.getMinX(), outer.getMinX());
        float minY = std::max(clip.getMinY(), outer.getMinY());
        float maxX = std::min(clip.getMaxX(), outer.getMaxX());
        float maxY = std::min(clip.getMaxY(), outer.getMaxY());
        clip = Rect(minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY));
    }
    m_clips.push_back(clip);
    applyClip();
}

void Renderer::popClip()
{
    if (m_clips.empty()) return;
    flush();
    m_clips.pop_back();
    applyClip();
}

bool Renderer::getClip(Rect& worldRect) const
{
    if (m_clips.empty()) return false;
    worldRect = m_clips.back();
    return true;
}

void Renderer::applyClip()
{
    if (!m_clips.empty()) {
        // Edges round to the nearest pixel, so that two clips sharing an edge share its pixel row.
        const Rect& clip = m_clips.back();
        int left = static_cast<int>(std::lround(clip.getMinX() * m_scale));
        int right = static_cast<int>(std::lround(clip.getMaxX() * m_scale));
        int top = static_cast<int>(std::lround(m_pixelSize.height - clip.getMaxY() * m_scale));
        int bottom = static_cast<int>(std::lround(m_pixelSize.height - clip.getMinY() * m_scale));
        m_pixelClip = SDL_Rect{left, top, std::max(0, right - left), std::max(0, bottom - top)};
    }
    const SDL_Rect* clip = m_clips.empty() ? nullptr : &m_pixelClip;
    if (m_rasterizer) {
        m_rasterizer->setClip(clip);
    } else {
        SDL_RenderSetClipRect(m_target, clip);
    }
}

} // namespace eng
