#pragma once

#include "engine/base/Geometry.hpp"
#include "engine/base/Ref.hpp"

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
    // The texture of that renderer, made on first use.
    SDL_Texture* getSDLTexture(SDL_Renderer* renderer);

    // Called when a renderer is destroyed: textures made for it are forgotten, not freed
    // (SDL frees them with the renderer).
    static void rendererDestroyed(SDL_Renderer* renderer);

private:
    Texture2D() = default;
    ~Texture2D() override;

    SDL_Surface* m_surface = nullptr;
    SDL_Texture* m_texture = nullptr;
    SDL_Renderer* m_textureRenderer = nullptr;
    Size m_size;
    std::string m_path;
};

} // namespace eng
