#pragma once

#include "engine/base/Geometry.hpp"
#include "engine/base/Ref.hpp"
#include "engine/base/RefPtr.hpp"

#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

// A picture in memory. It owns its pixels (an SDL surface, RGBA, straight alpha) and makes
// the GPU-side texture of a renderer when first drawn there. One pixel is one design point.
class Texture2D : public Ref {
public:
    // Loads a PNG (or any format SDL_image reads) from a full path; null when it cannot.
    static Texture2D* createWithFile(const std::string& fullPath);
    // Takes ownership of the surface; null for a null surface.
    static Texture2D* createWithSurface(SDL_Surface* surface);

    Size getContentSize() const { return m_size; }
    const std::string& getPath() const { return m_path; }
    SDL_Surface* getSurface() const { return m_surface; }
    // The texture of that renderer, made on first use (and refreshed after the pixels changed).
    SDL_Texture* getSDLTexture(SDL_Renderer* renderer);
    // The pixels changed (a picture was packed into this atlas page): the GPU copy is stale.
    void markPixelsChanged() { m_pixelsChanged = true; }

    // Where the picture is drawn from: itself, or the atlas page it was packed into, with the
    // picture's part of that page. Quads of pictures on one page batch together.
    void setAtlasPlace(Texture2D* page, const Rect& uv);
    Texture2D* getDrawTexture() { return m_page ? m_page.get() : this; }
    // Maps a uv rect of the picture (0..1, origin top-left) into the drawn texture's space.
    Rect mapUV(const Rect& uv) const;

    // Called when a renderer is destroyed: textures made for it are forgotten, not freed
    // (SDL frees them with the renderer).
    static void rendererDestroyed(SDL_Renderer* renderer);

private:
    Texture2D() = default;
    ~Texture2D() override;

    SDL_Surface* m_surface = nullptr;
    RefPtr<Texture2D> m_page;
    Rect m_pageUV{0, 0, 1, 1};
    bool m_pixelsChanged = false;
    SDL_Texture* m_texture = nullptr;
    SDL_Renderer* m_textureRenderer = nullptr;
    Size m_size;
    std::string m_path;
};

} // namespace eng
