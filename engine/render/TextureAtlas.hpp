#pragma once

#include "engine/base/Geometry.hpp"
#include "engine/base/RefPtr.hpp"

#include <vector>

struct SDL_Surface;

namespace eng {

class Texture2D;

// Packs small pictures into shared pages, so that quads of different pictures (the cells of a
// checkerboard, cubes of several kinds) share one texture and draw in one batch. Each picture
// is copied with a border of its own edge pixels, so filtering never reads a neighbour. A page
// that a renderer has drawn from (Texture2D::isSealed) takes no more pictures: they go to a
// new page.
class TextureAtlas {
public:
    // Pictures up to this size (either side) go into pages.
    static constexpr int kMaxPicture = 256;
    static constexpr int kPageSize = 1024;

    // Copies the picture into a page; on success gives the page and the picture's uv rect in it.
    bool insert(SDL_Surface* picture, RefPtr<Texture2D>& page, Rect& uv);
    // Takes a place for a picture of w x h pixels, to be filled later (fill); on success gives
    // the page, the picture's uv rect in it and the place's top-left pixel.
    bool reserve(int w, int h, RefPtr<Texture2D>& page, Rect& uv, int& x, int& y);
    // Copies the picture into its reserved place at (x, y) on the page, with its border.
    static void fill(Texture2D& page, int x, int y, SDL_Surface* picture);
    // Forgets the pages (textures already placed keep theirs alive).
    void clear();
    std::size_t pageCount() const { return m_pages.size(); }

private:
    struct Page {
        RefPtr<Texture2D> texture;
        int shelfY = 0;       // top of the current shelf
        int shelfHeight = 0;  // tallest picture on it
        int cursorX = 0;      // next free column on it
    };
    bool place(Page& page, int w, int h, int& x, int& y);

    std::vector<Page> m_pages;
};

} // namespace eng
