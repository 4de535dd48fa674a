/*
 * Packs pictures into square pages from left to right on shelves, opening a new page when no
 * unsealed one has room. reserve() only hands out a position, and fill() copies the pixels there
 * at once (through insert) or later, when Texture2D has decoded them. Both must agree on the
 * border: positions given out are those of the picture itself, inside it.
 */
#include "engine/render/TextureAtlas.hpp"

#include "engine/render/Texture2D.hpp"

#include <SDL.h>

namespace eng {

namespace {
// Pixels added on each side of a picture, so a cell is 4 pixels wider and higher than its picture.
constexpr int kBorder = 2;
} // namespace

bool TextureAtlas::place(Page& page, int w, int h, int& x, int& y)
{
    // Starts a new shelf below the tallest cell of this one. With cells 260 wide, three end at
    // 780, and a fourth would reach 1040, past 1024. Shelves already closed are not revisited.
    if (page.cursorX + w > kPageSize) {
        page.shelfY += page.shelfHeight;
        page.shelfHeight = 0;
        page.cursorX = 0;
    }
    if (page.shelfY + h > kPageSize || w > kPageSize) return false;
    x = page.cursorX;
    y = page.shelfY;
    page.cursorX += w;
    if (h > page.shelfHeight) page.shelfHeight = h;
    return true;
}

bool TextureAtlas::reserve(int pw, int ph, RefPtr<Texture2D>& pageTexture, Rect& uv, int& px, int& py)
{
    // Empty pictures and those over the limit on either side are refused, and the caller goes on
    // drawing from the picture itself.
    if (pw <= 0 || ph <= 0 || pw > kMaxPicture || ph > kMaxPicture) return false;
    const int w = pw + 2 * kBorder;
    const int h = ph + 2 * kBorder;
    int x = 0, y = 0;
    Page* target = nullptr;
    for (Page& page : m_pages) {
        // A page a renderer has drawn from stays as it was uploaded.
        if (page.texture->isSealed()) continue;
        if (place(page, w, h, x, y)) {
            target = &page;
            break;
        }
    }
    if (!target) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kPageSize, kPageSize, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) return false;
        SDL_FillRect(surface, nullptr, 0);
        Page page;
        page.texture.reset(Texture2D::createWithSurface(surface));
        if (!page.texture) return false;
        page.texture->markAsAtlasPage();
        m_pages.push_back(page);
        // Taken after the push, which may move the pages. A cell is at most 260 pixels a side, so
        // an empty page has room for it.
        target = &m_pages.back();
        if (!place(*target, w, h, x, y)) return false;
    }
    pageTexture = target->texture;
    px = x + kBorder;
    py = y + kBorder;
    const float size = static_cast<float>(kPageSize);
    // Covers the picture without its border, so quads show none of the repeated edge pixels.
    uv = Rect(static_cast<float>(px) / size, static_cast<float>(py) / size, static_cast<float>(pw) / size,
              static_cast<float>(ph) / size);
    return true;
}

void TextureAtlas::fill(Texture2D& page, int x, int y, SDL_Surface* picture)
{
    // The picture, then its edge rows and columns stretched outward into the border.
    SDL_Surface* dst = page.getSurface();
    if (!dst || !picture) return;
    // Copies colour and alpha as they are; blending would mix translucent pixels with what the
    // page holds.
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    const int pw = picture->w, ph = picture->h;
    x -= kBorder;
    y -= kBorder;
    struct Strip {
        SDL_Rect from;
        SDL_Rect to;
    };
    // The picture itself, its four edges and its four corners. Each edge or corner pixel is
    // repeated across the border, so linear filtering at the rim meets the same colour.
    const Strip strips[] = {
        {{0, 0, pw, ph}, {x + kBorder, y + kBorder, pw, ph}},
        {{0, 0, pw, 1}, {x + kBorder, y, pw, kBorder}},
        {{0, ph - 1, pw, 1}, {x + kBorder, y + kBorder + ph, pw, kBorder}},
        {{0, 0, 1, ph}, {x, y + kBorder, kBorder, ph}},
        {{pw - 1, 0, 1, ph}, {x + kBorder + pw, y + kBorder, kBorder, ph}},
        {{0, 0, 1, 1}, {x, y, kBorder, kBorder}},
        {{pw - 1, 0, 1, 1}, {x + kBorder + pw, y, kBorder, kBorder}},
        {{0, ph - 1, 1, 1}, {x, y + kBorder + ph, kBorder, kBorder}},
        {{pw - 1, ph - 1, 1, 1}, {x + kBorder + pw, y + kBorder + ph, kBorder, kBorder}},
    };
    for (const Strip& strip : strips) {
        SDL_Rect from = strip.from;
        SDL_Rect to = strip.to;
        SDL_BlitScaled(picture, &from, dst, &to);
    }
    // x and y already point at the border's corner, so the stale part takes in the border too.
    page.markPixelsChanged(x, y, pw + 2 * kBorder, ph + 2 * kBorder);
}

bool TextureAtlas::insert(SDL_Surface* picture, RefPtr<Texture2D>& pageTexture, Rect& uv)
{
    if (!picture) return false;
    int x = 0, y = 0;
    if (!reserve(picture->w, picture->h, pageTexture, uv, x, y)) return false;
    fill(*pageTexture, x, y, picture);
    return true;
}

void TextureAtlas::clear() { m_pages.clear(); }

} // namespace eng
