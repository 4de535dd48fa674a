/*
 * Scores picture `a` against picture `b` by giving each pixel of `a` the smallest difference found
 * in the 3 by 3 block of `b` around the same place. Both are first converted to one four-byte
 * format, and files are loaded and sent through the same comparison. The measure runs one way, so
 * swapping the pictures can change the figures.
 */
#include "support/PictureDifference.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace test {

PictureDifference PictureDifference::between(SDL_Surface* a, SDL_Surface* b, int threshold)
{
    PictureDifference result;
    // The figures stay at zero here, which would read as a perfect match, so check sameSize before
    // using them.
    if (!a || !b || a->w != b->w || a->h != b->h) return result;
    SDL_Surface* pa = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_Surface* pb = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_ABGR8888, 0);
    if (pa && pb) {
        result.sameSize = true;
        long long sum = 0, over = 0;
        // Rows are stepped by pitch, because a surface may have padding after its last pixel.
        auto at = [](SDL_Surface* p, int x, int y) { return static_cast<const Uint8*>(p->pixels) + y * p->pitch + x * 4; };
        auto distance = [](const Uint8* u, const Uint8* v) {
            int worst = 0;
            // Only three of the four bytes count. (10, 200, 30) against (12, 190, 30) gives 10,
            // the largest channel difference.
            for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(static_cast<int>(u[c]) - static_cast<int>(v[c])));
            return worst;
        };
        for (int y = 0; y < pa->h; ++y) {
            for (int x = 0; x < pa->w; ++x) {
                const Uint8* mine = at(pa, x, y);
                // One more than the largest possible difference, so the first neighbour inside the
                // picture replaces it. The search stops early at 0, which cannot be improved.
                int closest = 256;
                for (int dy = -1; dy <= 1 && closest > 0; ++dy) {
                    for (int dx = -1; dx <= 1 && closest > 0; ++dx) {
                        const int ox = x + dx, oy = y + dy;
                        if (ox < 0 || oy < 0 || ox >= pb->w || oy >= pb->h) continue;
                        closest = std::min(closest, distance(mine, at(pb, ox, oy)));
                    }
                }
                sum += closest;
                // A difference equal to the threshold does not count as over it.
                if (closest > threshold) ++over;
                result.largestDifference = std::max(result.largestDifference, closest);
            }
        }
        const double pixels = static_cast<double>(pa->w) * pa->h;
        result.meanDifference = static_cast<double>(sum) / pixels;
        result.shareOverThreshold = static_cast<double>(over) / pixels;
    }
    if (pa) SDL_FreeSurface(pa);
    if (pb) SDL_FreeSurface(pb);
    return result;
}

PictureDifference PictureDifference::betweenFiles(const std::string& a, const std::string& b, int threshold)
{
    SDL_Surface* sa = IMG_Load(a.c_str());
    SDL_Surface* sb = IMG_Load(b.c_str());
    PictureDifference result = between(sa, sb, threshold);
    if (sa) SDL_FreeSurface(sa);
    if (sb) SDL_FreeSurface(sb);
    return result;
}

std::string PictureDifference::describe() const
{
    std::ostringstream text;
    if (!sameSize) return "the pictures are missing or of different sizes";
    text << "mean difference " << meanDifference << ", " << shareOverThreshold * 100
         << " % of the pixels over the threshold, largest " << largestDifference;
    return text.str();
}

} // namespace test
