#include "engine/render/Texture2D.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace eng {

namespace {

// Every texture that has a GPU-side copy, so a destroyed renderer can be forgotten by all.
std::vector<Texture2D*>& texturesWithCopies()
{
    static std::vector<Texture2D*> list;
    return list;
}

} // namespace

Texture2D* Texture2D::createWithFile(const std::string& fullPath)
{
    SDL_Surface* loaded = IMG_Load(fullPath.c_str());
    if (!loaded) return nullptr;
    Texture2D* texture = createWithSurface(loaded);
    if (texture) texture->m_path = fullPath;
    return texture;
}

Texture2D* Texture2D::createWithSurface(SDL_Surface* surface)
{
    if (!surface) return nullptr;
    SDL_Surface* rgba = surface;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (!rgba) return nullptr;
    }
    auto* texture = new Texture2D();
    texture->m_surface = rgba;
    texture->m_size = Size(static_cast<float>(rgba->w), static_cast<float>(rgba->h));
    texture->autorelease();
    return texture;
}

Texture2D::~Texture2D()
{
    if (m_texture) {
        SDL_DestroyTexture(m_texture);
        auto& list = texturesWithCopies();
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    if (m_surface) SDL_FreeSurface(m_surface);
}

void Texture2D::setAtlasPlace(Texture2D* page, const Rect& uv)
{
    m_page.reset(page);
    m_pageUV = uv;
}

Rect Texture2D::mapUV(const Rect& uv) const
{
    if (!m_page) return uv;
    return {m_pageUV.origin.x + uv.origin.x * m_pageUV.size.width, m_pageUV.origin.y + uv.origin.y * m_pageUV.size.height,
            uv.size.width * m_pageUV.size.width, uv.size.height * m_pageUV.size.height};
}

SDL_Texture* Texture2D::getSDLTexture(SDL_Renderer* renderer)
{
    if (m_texture && m_textureRenderer == renderer) {
        if (m_pixelsChanged) {
            SDL_UpdateTexture(m_texture, nullptr, m_surface->pixels, m_surface->pitch);
            m_pixelsChanged = false;
        }
        return m_texture;
    }
    m_pixelsChanged = false;
    if (m_texture) SDL_DestroyTexture(m_texture);
    m_texture = SDL_CreateTextureFromSurface(renderer, m_surface);
    m_textureRenderer = renderer;
    auto& list = texturesWithCopies();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    if (m_texture) {
        SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(m_texture, SDL_ScaleModeLinear);
    }
    return m_texture;
}

void Texture2D::rendererDestroyed(SDL_Renderer* renderer)
{
    auto& list = texturesWithCopies();
    for (auto it = list.begin(); it != list.end();) {
        Texture2D* texture = *it;
        if (texture->m_textureRenderer == renderer) {
            texture->m_texture = nullptr;
            texture->m_textureRenderer = nullptr;
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace eng
