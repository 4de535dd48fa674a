#pragma once

#include "engine/base/Geometry.hpp"
#include "engine/base/Ref.hpp"
#include "engine/base/RefPtr.hpp"

#include <cstdint>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

class TextureAtlas;

// A picture. It owns its pixels (an SDL surface, ARGB, straight alpha) and makes the GPU-side
// texture of a renderer when first drawn there. One pixel is one design point.
//
// A picture made from a PNG file knows its size from the file's header and decodes its pixels
// only when they are first needed (drawn, packed, read): a run that draws nothing decodes
// nothing. A picture whose transparent margin was trimmed away when it was generated keeps the
// size it had (its content size, what nodes and anchors use) and stores only the trimmed part;
// the renderer draws that part where it lay.
class Texture2D : public Ref {
public:
    // A picture of the file at a full path, null when it cannot be read. A PNG's header is read
    // now and its pixels later; other formats are decoded now.
    static Texture2D* createWithFile(const std::string& fullPath);
    // Takes ownership of the surface; null for a null surface.
    static Texture2D* createWithSurface(SDL_Surface* surface);

    // The picture's size as drawn, margins included.
    Size getContentSize() const { return m_size; }
    // The part of the picture that is stored, in uv of the whole (0..1, origin top-left);
    // (0, 0, 1, 1) when nothing was trimmed.
    const Rect& getStoredUV() const { return m_storedUV; }
    bool isTrimmed() const { return m_storedUV.size.width < 1 || m_storedUV.size.height < 1; }
    const std::string& getPath() const { return m_path; }
    // The stored pixels, decoded now if they were not yet; null when they cannot be decoded.
    SDL_Surface* getSurface();
    bool isDecoded() const { return m_surface != nullptr; }
    // Decodes the pixels and copies them into the atlas page they were given a place on, if not
    // done yet. False when they cannot be decoded (reported once as missing content).
    bool prepareToDraw();
    // The texture of that renderer, made on first use (and refreshed after the pixels changed).
    SDL_Texture* getSDLTexture(SDL_Renderer* renderer);
    // Part of the pixels changed (a picture was packed into this atlas page): that part of the
    // GPU copy is stale.
    void markPixelsChanged(int x, int y, int w, int h);
    // Names the pixels as they are now: unique to this picture and changed whenever they change
    // (what the software rasteriser keys its stretched copies on).
    std::uint64_t getPixelsId() const { return (m_serial << 32) | m_pixelsVersion; }

    // Where the picture is drawn from: itself, or the atlas page it was packed into, with the
    // picture's part of that page. Quads of pictures on one page batch together.
    void setAtlasPlace(Texture2D* page, const Rect& uv);
    // Takes a place of the stored size on a page of the atlas, filled when the pixels are
    // decoded; false (and the picture draws from itself) when the atlas takes no picture so big.
    bool reserveAtlasPlace(TextureAtlas& atlas);
    Texture2D* getDrawTexture() { return m_page ? m_page.get() : this; }
    // Maps a uv rect of the stored pixels (0..1, origin top-left) into the drawn texture's space.
    Rect mapUV(const Rect& uv) const;

    // Called when a renderer is destroyed: textures made for it are forgotten, not freed
    // (SDL frees them with the renderer).
    static void rendererDestroyed(SDL_Renderer* renderer);

private:
    Texture2D();
    ~Texture2D() override;
    bool decode();

    SDL_Surface* m_surface = nullptr;
    RefPtr<Texture2D> m_page;
    Rect m_pageUV{0, 0, 1, 1};
    // The reserved place's top-left pixel on the page, while the pixels still have to go there.
    int m_pageX = -1, m_pageY = -1;
    bool m_decodeFailed = false;
    // The stale part of the GPU copy (w = 0: none).
    int m_dirtyX = 0, m_dirtyY = 0, m_dirtyW = 0, m_dirtyH = 0;
    SDL_Texture* m_texture = nullptr;
    SDL_Renderer* m_textureRenderer = nullptr;
    Size m_size;
    int m_storedWidth = 0, m_storedHeight = 0;
    Rect m_storedUV{0, 0, 1, 1};
    std::string m_path;
    std::uint64_t m_serial;
    std::uint32_t m_pixelsVersion = 0;
};

} // namespace eng
