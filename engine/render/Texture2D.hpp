#pragma once

#include "engine/base/Geometry.hpp"
#include "engine/base/Ref.hpp"
#include "engine/base/RefPtr.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
// nothing. A run that draws every frame decodes ahead instead (setDecodeAhead, switched on by
// the game's loading scenes): each picture is decoded on the loader thread as soon as it is
// made, and the game thread only takes the pixels in. A picture whose transparent margin was trimmed away when it was generated keeps
// the size it had (its content size, what nodes and anchors use) and stores only the trimmed
// part; the renderer draws that part where it lay.
//
// An atlas page is uploaded whole: when a renderer first draws from it, every picture given a
// place on it is put in first, and from then on it takes no more pictures (a texture in use is
// never updated, which stalls or copies it on the tile-based GPUs of phones).
class Texture2D : public Ref {
public:
    // A picture of the file at a full path, null when it cannot be read. A PNG's header is read
    // now and its pixels later (on the loader thread at once when decoding ahead); other formats
    // are decoded now.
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
    // Decodes the pixels (or takes them from the loader thread) and copies them into the atlas
    // place they were given, if not done yet. False when they cannot be decoded (reported once
    // as missing content).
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

    // An atlas page (made by TextureAtlas): pictures are put into it.
    void markAsAtlasPage() { m_atlasPage = true; }
    bool isAtlasPage() const { return m_atlasPage; }
    // A page that a renderer has drawn from takes no more pictures.
    bool isSealed() const { return m_sealed; }

    // --- decoding ahead (game thread) ---------------------------------------------------------
    // From now on, every picture made from a PNG file starts decoding on the loader thread as
    // it is made (runs that draw every frame; Director::shutdown switches it off).
    static void setDecodeAhead(bool ahead);
    static bool isDecodingAhead();
    // Queues the decoding of this picture on the loader thread; nothing when its pixels are in
    // or queued already. Drawing it before they arrive decodes it here, or waits for the loader
    // thread when it is decoding it right then.
    void decodeAhead();
    // Takes in the pixels the loader thread has decoded since the last call (once a tick).
    static void collectDecodedAhead();
    // Pictures queued for decoding ahead whose pixels have not been taken in yet.
    static std::size_t countDecodingAhead();

    // Makes the GPU copies, on `renderer`, of the pictures decoded ahead that have none yet:
    // pictures drawn from themselves and, with `pages`, atlas pages once every picture placed
    // on them is in (they take no more pictures then). Stops after the texture that reaches
    // `budgetBytes` of pixels. Returns whether any is left.
    static bool uploadAhead(SDL_Renderer* renderer, std::size_t budgetBytes, bool pages);
    // Whether a picture decoded ahead (or its page) still has no GPU copy on `renderer`.
    static bool hasUploadsAhead(SDL_Renderer* renderer);
    // Forgets the pictures waiting for an upload ahead (a renderer that draws from the pixels).
    static void forgetUploadsAhead();

    // --- counts of the work done on the game thread, since the process started ----------------
    // Pictures decoded on the game thread, or waited for there while the loader thread decoded
    // them.
    static std::uint64_t gameThreadDecodes();
    // GPU copies made or updated.
    static std::uint64_t uploads();

    // Called when a renderer is destroyed: textures made for it are forgotten, not freed
    // (SDL frees them with the renderer).
    static void rendererDestroyed(SDL_Renderer* renderer);

private:
    struct DecodeJob;

    Texture2D();
    ~Texture2D() override;
    bool decode();
    // Takes the decoded pixels in: checks their size, copies them into the atlas place.
    bool install(SDL_Surface* decoded);
    // Puts in every picture given a place on this page that is not in yet.
    void completePage();
    void forgetDecodeJob();

    SDL_Surface* m_surface = nullptr;
    RefPtr<Texture2D> m_page;
    Rect m_pageUV{0, 0, 1, 1};
    // The reserved place's top-left pixel on the page, while the pixels still have to go there.
    int m_pageX = -1, m_pageY = -1;
    bool m_decodeFailed = false;
    std::shared_ptr<DecodeJob> m_decodeJob;
    // A page: the pictures placed on it whose pixels are not in yet.
    bool m_atlasPage = false;
    bool m_sealed = false;
    std::vector<Texture2D*> m_awaitingPixels;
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
