#include "engine/render/Texture2D.hpp"

#include "engine/base/FileUtils.hpp"
#include "engine/base/MissingContent.hpp"
#include "engine/render/PictureHeader.hpp"
#include "engine/render/TextureAtlas.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <vector>

namespace eng {

namespace {

// Every texture that has a GPU-side copy, so a destroyed renderer can be forgotten by all.
std::vector<Texture2D*>& texturesWithCopies()
{
    static std::vector<Texture2D*> list;
    return list;
}

SDL_Surface* toArgb(SDL_Surface* surface)
{
    if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return converted;
}

} // namespace

Texture2D::Texture2D()
{
    static std::atomic<std::uint64_t> pictures{0};
    m_serial = ++pictures;
}

Texture2D* Texture2D::createWithFile(const std::string& fullPath)
{
    PictureHeader header;
    if (!PictureHeader::read(fullPath, header)) {
        // Not a PNG (or a damaged one): whatever SDL_image reads, decoded now.
        Texture2D* texture = createWithSurface(IMG_Load_RW(openContentFile(fullPath), 1));
        if (texture) texture->m_path = fullPath;
        return texture;
    }
    auto* texture = new Texture2D();
    texture->m_path = fullPath;
    texture->m_size = Size(static_cast<float>(header.fullWidth), static_cast<float>(header.fullHeight));
    texture->m_storedWidth = header.width;
    texture->m_storedHeight = header.height;
    texture->m_storedUV = Rect(static_cast<float>(header.offsetX) / static_cast<float>(header.fullWidth),
                               static_cast<float>(header.offsetY) / static_cast<float>(header.fullHeight),
                               static_cast<float>(header.width) / static_cast<float>(header.fullWidth),
                               static_cast<float>(header.height) / static_cast<float>(header.fullHeight));
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithSurface(SDL_Surface* surface)
{
    SDL_Surface* argb = toArgb(surface);
    if (!argb) return nullptr;
    auto* texture = new Texture2D();
    texture->m_surface = argb;
    texture->m_size = Size(static_cast<float>(argb->w), static_cast<float>(argb->h));
    texture->m_storedWidth = argb->w;
    texture->m_storedHeight = argb->h;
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

bool Texture2D::decode()
{
    if (m_surface) return true;
    if (m_decodeFailed || m_path.empty()) return false;
    SDL_Surface* decoded = toArgb(IMG_Load_RW(openContentFile(m_path), 1));
    if (!decoded || decoded->w != m_storedWidth || decoded->h != m_storedHeight) {
        if (decoded) SDL_FreeSurface(decoded);
        m_decodeFailed = true;
        reportMissingContent(m_path, "a picture that decodes");
        return false;
    }
    m_surface = decoded;
    return true;
}

SDL_Surface* Texture2D::getSurface()
{
    decode();
    return m_surface;
}

bool Texture2D::prepareToDraw()
{
    if (m_surface && m_pageX < 0) return true;
    if (!decode()) return false;
    if (m_page && m_pageX >= 0) {
        TextureAtlas::fill(*m_page, m_pageX, m_pageY, m_surface);
        m_pageX = m_pageY = -1;
    }
    return true;
}

void Texture2D::markPixelsChanged(int x, int y, int w, int h)
{
    ++m_pixelsVersion;
    if (m_dirtyW == 0) {
        m_dirtyX = x;
        m_dirtyY = y;
        m_dirtyW = w;
        m_dirtyH = h;
        return;
    }
    const int right = std::max(m_dirtyX + m_dirtyW, x + w), bottom = std::max(m_dirtyY + m_dirtyH, y + h);
    m_dirtyX = std::min(m_dirtyX, x);
    m_dirtyY = std::min(m_dirtyY, y);
    m_dirtyW = right - m_dirtyX;
    m_dirtyH = bottom - m_dirtyY;
}

void Texture2D::setAtlasPlace(Texture2D* page, const Rect& uv)
{
    m_page.reset(page);
    m_pageUV = uv;
    m_pageX = m_pageY = -1;
}

bool Texture2D::reserveAtlasPlace(TextureAtlas& atlas)
{
    RefPtr<Texture2D> page;
    Rect uv;
    int x = 0, y = 0;
    if (!atlas.reserve(m_storedWidth, m_storedHeight, page, uv, x, y)) return false;
    setAtlasPlace(page.get(), uv);
    if (m_surface) {
        TextureAtlas::fill(*m_page, x, y, m_surface);
    } else {
        m_pageX = x;
        m_pageY = y;
    }
    return true;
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
        if (m_dirtyW > 0) {
            SDL_Rect part{m_dirtyX, m_dirtyY, m_dirtyW, m_dirtyH};
            const auto* pixels = static_cast<const Uint8*>(m_surface->pixels) +
                                 static_cast<std::ptrdiff_t>(m_dirtyY) * m_surface->pitch +
                                 static_cast<std::ptrdiff_t>(m_dirtyX) * 4;
            SDL_UpdateTexture(m_texture, &part, pixels, m_surface->pitch);
            m_dirtyW = m_dirtyH = 0;
        }
        return m_texture;
    }
    if (!decode()) return nullptr;
    m_dirtyW = m_dirtyH = 0;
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
