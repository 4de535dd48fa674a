#include "engine/render/SoftwareRasterizer.hpp"

#include "engine/render/PixelMath.hpp"
#include "engine/render/Texture2D.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace eng {

namespace {

// A coordinate cut to a whole pixel toward zero. Coordinates are held within a million pixels
// of the target, where the integer arithmetic of triangles cannot overflow.
// A coordinate that is not a number (a degenerate transform) counts as 0.
int toPixel(float v) { return std::isnan(v) ? 0 : static_cast<int>(std::clamp(v, -1048576.0f, 1048576.0f)); }

// A rectangle's side from its near and far edge: the near edge cut toward zero, then the size
// (far - near, cut toward zero), at least one pixel when `sliver` and the side is not empty.
// Held within 2^29 pixels of the target, where every edge and size stays an int and which no
// target reaches.
void sideOf(float nearEdge, float farEdge, bool sliver, int& start, int& size)
{
    start = size = 0;
    if (std::isnan(nearEdge) || std::isnan(farEdge)) return;
    constexpr float kFar = 1.0e15f;
    const auto at = static_cast<std::int64_t>(std::clamp(nearEdge, -kFar, kFar));
    auto length = static_cast<std::int64_t>(std::clamp(farEdge - nearEdge, -kFar, kFar));
    if (sliver && length == 0 && farEdge > nearEdge) length = 1;
    constexpr std::int64_t kHeld = std::int64_t{1} << 29;
    const std::int64_t from = std::clamp(at, -kHeld, kHeld), to = std::clamp(at + length, -kHeld, kHeld);
    start = static_cast<int>(from);
    size = static_cast<int>(to - from);
}

// Rectangles up to this many pixels a side are stretched whole and kept.
constexpr int kMaxKeptSide = 4096;

pixel::Tint tintOf(const SDL_Color& c) { return pixel::Tint{c.r, c.g, c.b, c.a}; }

// floor(n / d) for d > 0. The quotient is estimated in double precision, several times faster
// than an integer division, and corrected to the exact one (the estimate is off by one at most
// for the sizes drawn; far-off corners may take a few more steps).
std::int64_t floorDiv(std::int64_t n, std::int64_t d)
{
    std::int64_t q = static_cast<std::int64_t>(static_cast<double>(n) / static_cast<double>(d));
    std::int64_t r = n - q * d;
    for (; r < 0; r += d) --q;
    for (; r >= d; r -= d) ++q;
    return q;
}

// Whether the three indices name vertices there are.
bool inRange(const int* indices, int vertexCount)
{
    return std::min({indices[0], indices[1], indices[2]}) >= 0 &&
           std::max({indices[0], indices[1], indices[2]}) < vertexCount;
}

// A signed fixed-point number with 64 fraction bits.
__extension__ using Fixed = __int128;

// Divisions by one divisor d > 0: n / d rounded down, and rounded up to the next 2^-64 or 2^-32,
// each estimated through d's reciprocal and corrected to the exact result.
class Divider {
public:
    explicit Divider(std::int64_t d) : m_d(d), m_reciprocal(1.0 / static_cast<double>(d)) {}

    std::int64_t floor(std::int64_t n) const
    {
        std::int64_t q = static_cast<std::int64_t>(static_cast<double>(n) * m_reciprocal);
        std::int64_t r = n - q * m_d;
        for (; r < 0; r += m_d) --q;
        for (; r >= m_d; r -= m_d) ++q;
        return q;
    }
    // Two 32-bit halves of the fraction, each an exact division of a number under 2^63, while
    // d < 2^31 (every triangle of a target under 20000 pixels a side); a wider division past that.
    Fixed ceilFixed(std::int64_t n) const
    {
        const std::int64_t whole = floor(n), rest = n - whole * m_d;
        unsigned __int128 fraction;
        if (m_d < (std::int64_t{1} << 31)) {
            const std::int64_t high = floor(rest << 32), middle = (rest << 32) - high * m_d;
            const std::int64_t low = floor(middle << 32), last = (middle << 32) - low * m_d;
            fraction = (static_cast<unsigned __int128>(high) << 32) +
                       static_cast<unsigned __int128>(low + (last > 0 ? 1 : 0));
        } else {
            const auto scaled = static_cast<unsigned __int128>(rest) << 64, d = static_cast<unsigned __int128>(m_d);
            fraction = scaled / d + (scaled % d ? 1 : 0);
        }
        return static_cast<Fixed>(whole) * (static_cast<Fixed>(1) << 64) + static_cast<Fixed>(fraction);
    }

    // n / d rounded up to the next 2^-32, in 32.32 fixed point: exact while d < 2^30 and
    // |n / d| < 2^31, where the fraction is one more division of a number under 2^62.
    std::int64_t ceilFixed32(std::int64_t n) const
    {
        const std::int64_t whole = floor(n), rest = n - whole * m_d;
        return whole * (std::int64_t{1} << 32) + floor((rest << 32) + m_d - 1);
    }

private:
    std::int64_t m_d;
    double m_reciprocal;
};

} // namespace

SoftwareRasterizer::Picture SoftwareRasterizer::pictureOf(Texture2D& texture)
{
    Picture picture;
    SDL_Surface* surface = texture.getSurface();
    if (!surface) return picture;
    picture.pixels = static_cast<const std::uint32_t*>(surface->pixels);
    picture.width = surface->w;
    picture.height = surface->h;
    picture.pitch = surface->pitch / 4;
    picture.id = texture.getPixelsId();
    return picture;
}

SoftwareRasterizer::SoftwareRasterizer(SDL_Surface* target)
    : m_target(target),
      m_pixels(static_cast<std::uint32_t*>(target->pixels)),
      m_pitch(target->pitch / 4),
      m_clip{0, 0, target->w, target->h}
{
}

void SoftwareRasterizer::beginFrame(const Color4B& clear)
{
    const std::uint32_t fill = (static_cast<std::uint32_t>(clear.a) << 24) | (static_cast<std::uint32_t>(clear.r) << 16) |
                               (static_cast<std::uint32_t>(clear.g) << 8) | clear.b;
    for (int y = 0; y < m_target->h; ++y) std::fill_n(row(y), m_target->w, fill);
    setClip(nullptr);
    m_cache.beginFrame();
}

void SoftwareRasterizer::setClip(const SDL_Rect* clip)
{
    m_clip = Span{0, 0, m_target->w, m_target->h};
    if (!clip) return;
    m_clip = clipped(clip->x, clip->y, clip->x + std::max(0, clip->w), clip->y + std::max(0, clip->h));
}

SoftwareRasterizer::Span SoftwareRasterizer::clipped(int left, int top, int right, int bottom) const
{
    return Span{std::max(left, m_clip.left), std::max(top, m_clip.top), std::min(right, m_clip.right),
                std::min(bottom, m_clip.bottom)};
}

bool SoftwareRasterizer::isRectangle(const SDL_Vertex* v, int vertexCount, const int* i)
{
    const int b = i[0];
    if (b < 0 || b > vertexCount - 4 || i[1] != b + 1 || i[2] != b + 3 || i[3] != b + 1 || i[4] != b + 2 ||
        i[5] != b + 3) {
        return false;
    }
    const SDL_Vertex* q = v + b;
    // Only with vertex 0 and vertex 2 on a falling diagonal, as the renderer's quads have them
    // (bottom left and top right, or mirrored both ways): a quad mirrored one way only goes as
    // its two triangles, as it always did.
    const float across = (q[2].position.x - q[0].position.x) * (q[2].position.y - q[0].position.y);
    return across < 0 && q[0].position.y == q[1].position.y && q[2].position.y == q[3].position.y &&
           q[1].position.x == q[2].position.x && q[0].position.x == q[3].position.x &&
           q[0].tex_coord.y == q[1].tex_coord.y && q[2].tex_coord.y == q[3].tex_coord.y &&
           q[1].tex_coord.x == q[2].tex_coord.x && q[0].tex_coord.x == q[3].tex_coord.x;
}

void SoftwareRasterizer::drawGeometry(const Picture* picture, const SDL_Vertex* vertices, int vertexCount,
                                      const int* indices, int indexCount)
{
    if (picture && !picture->pixels) return;
    int i = 0;
    for (; i + 6 <= indexCount; i += 6) {
        if (isRectangle(vertices, vertexCount, indices + i)) {
            if (picture) {
                drawRectangle(picture, vertices + indices[i]);
            } else {
                fillRectangle(vertices + indices[i]);
            }
            continue;
        }
        for (int t = i; t < i + 6; t += 3) {
            if (inRange(indices + t, vertexCount))
                drawTriangle(picture, vertices[indices[t]], vertices[indices[t + 1]], vertices[indices[t + 2]]);
        }
    }
    for (; i + 3 <= indexCount; i += 3) {
        if (inRange(indices + i, vertexCount))
            drawTriangle(picture, vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]);
    }
}

namespace {

// The sides of a rectangle quad in the renderer's layout, each with its texture coordinate;
// a side given the wrong way round (a mirrored node) is turned, and a texture running against
// the side is drawn mirrored.
struct Sides {
    float left, right, top, bottom;
    float uMin, uMax, vMin, vMax;
    bool flipX, flipY;
};

Sides sidesOf(const SDL_Vertex* quad)
{
    const SDL_Vertex& bottomLeft = quad[0];
    const SDL_Vertex& bottomRight = quad[1];
    const SDL_Vertex& topLeft = quad[3];
    float left = bottomLeft.position.x, right = bottomRight.position.x;
    float uLeft = bottomLeft.tex_coord.x, uRight = bottomRight.tex_coord.x;
    if (left > right) {
        std::swap(left, right);
        std::swap(uLeft, uRight);
    }
    float top = topLeft.position.y, bottom = bottomLeft.position.y;
    float vTop = topLeft.tex_coord.y, vBottom = bottomLeft.tex_coord.y;
    if (top > bottom) {
        std::swap(top, bottom);
        std::swap(vTop, vBottom);
    }
    return Sides{left, right, top, bottom, std::min(uLeft, uRight), std::max(uLeft, uRight),
                 std::min(vTop, vBottom), std::max(vTop, vBottom), uLeft > uRight, vTop > vBottom};
}

// The source pixels [start, start + length) under texture coordinates [lo, hi] of a side of
// `size` pixels: both ends cut toward zero, at least one pixel.
void sourceRange(float lo, float hi, int size, int& start, int& length)
{
    const float extent = static_cast<float>(size);
    start = std::clamp(toPixel(lo * extent), 0, size - 1);
    length = std::clamp(toPixel(hi * extent) - start, 1, size - start);
}

// The tint repeated for two pixels' lanes.
pixel::Lanes lanesOf(const pixel::Tint& t)
{
    const auto r = static_cast<std::uint16_t>(t.r), g = static_cast<std::uint16_t>(t.g);
    const auto b = static_cast<std::uint16_t>(t.b), a = static_cast<std::uint16_t>(t.a);
    return pixel::Lanes{b, g, r, a, b, g, r, a};
}

// Calls draw(kind, a, b) for the runs of row y of `stretched` that are not fully transparent,
// each cut to the columns [a, b) inside [from, to).
template <class Draw>
void forEachRun(const StretchedPictureCache::Stretched& stretched, int y, int from, int to, Draw draw)
{
    const auto* run = stretched.runs.data() + stretched.rowStart[static_cast<std::size_t>(y)];
    const auto* end = stretched.runs.data() + stretched.rowStart[static_cast<std::size_t>(y) + 1];
    for (; run != end; ++run) {
        const int a = std::max<int>(run->start, from), b = std::min<int>(run->start + run->length, to);
        if (a < b && run->kind != StretchedPictureCache::Transparent) draw(run->kind, a, b);
    }
}

// Calls blendTwo(x) for the pairs of columns from a on that cover [a, b), the last pair
// reaching one column past b where that is still before `to`: a translucent run of a
// premultiplied stretch is followed by a transparent one, which the blend leaves as it is, or an
// opaque one, which it draws as it is copied. A column left over (the one before `to`) is the
// caller's.
template <class BlendTwo>
void blendPairs(int a, int b, int to, BlendTwo blendTwo)
{
    const int end = b < to ? b : b - 1;
    for (int x = a; x < end; x += 2) blendTwo(x);
}

// The texel of each corner of a triangle along one axis: the triangle's range of texture
// coordinates [lo, hi] is cut to pixels [start, start + length) as a rectangle's is, lo maps to
// start and hi to the last pixel, start + length - 1, and a coordinate between them in proportion.
void cornerTexels(float t0, float t1, float t2, int size, std::int64_t (&out)[3])
{
    const float lo = std::min({t0, t1, t2}), hi = std::max({t0, t1, t2});
    int start = 0, length = 0;
    sourceRange(lo, hi, size, start, length);
    const double scale = hi > lo ? (length - 1) / static_cast<double>(hi - lo) : 0;
    const float t[3] = {t0, t1, t2};
    for (int i = 0; i < 3; ++i) {
        // A quad's corners sit on its uv rectangle's edges; anything else falls in proportion.
        if (t[i] == lo) {
            out[i] = start;
        } else if (t[i] == hi) {
            out[i] = start + length - 1;
        } else {
            out[i] = start + std::llround((t[i] - lo) * scale);
        }
    }
}

// A triangle ready to draw row by row (see drawTriangle): its box on the target, the rows of
// the box it may cover, where its sides cut each row, and its texels as numerators over the area.
struct TriangleRows {
    // floor((start + j step) / divisor) in row j of the box, divisor > 0.
    struct Cut {
        std::int64_t start, step, divisor;
    };
    int boxLeft = 0, boxTop = 0, boxRight = 0, boxBottom = 0;  // exclusive right and bottom
    std::int64_t firstRow = 0, lastRow = 0;                     // counted from the box's top
    // Rows run from the largest -floor(cut) of the left cuts, cuts[0 .. lefts - 1], to the least
    // floor(cut) of the right ones, the others: one or two of each, three at most.
    Cut cuts[3] = {};
    int lefts = 0, cutCount = 0;
    // The texel at box column i of row j: floor((row + j rowStep + i step) / area).
    std::int64_t area = 1, rowU = 0, rowV = 0, rowStepU = 0, rowStepV = 0, stepU = 0, stepV = 0;
    SDL_Color color{};
    pixel::Tint tint;
    const std::uint32_t* texels = nullptr;  // null: a solid triangle of the colour
    std::int64_t pitch = 0;

    // Whether 32.32 fixed point steps every value of the triangle exactly.
    bool fitsNarrow() const;
};

// Fixed-point numbers of the two widths a triangle is stepped in: 32.32 in 64 bits where that is
// exact (TriangleRows::fitsNarrow, the shards and pictures drawn), 64.64 in 128 bits otherwise.
struct Narrow {
    using Number = std::int64_t;
    static constexpr int kFraction = 32;
    static Number ceil(const Divider& d, std::int64_t n) { return d.ceilFixed32(n); }
};
struct Wide {
    using Number = Fixed;
    static constexpr int kFraction = 64;
    static Number ceil(const Divider& d, std::int64_t n) { return d.ceilFixed(n); }
};

bool TriangleRows::fitsNarrow() const
{
    // 32.32 numbers are exact while the steps' summed rounding, under (1 + rows + columns) / 2^32
    // of a texel, stays below the 1 / area that separates a texel's exact value from the next
    // whole one, and below 1 / divisor for the cuts; and while every value over the triangle's
    // box has a whole part under 2^30.
    constexpr double kLimit = 1073741824.0;  // 2^30
    const double rows = boxBottom - boxTop, columns = boxRight - boxLeft;
    if (static_cast<double>(area) * (1 + rows + columns) >= 4 * kLimit) return false;
    // The largest magnitude over the box of start + j rowStep + i columnStep, over divisor:
    // that at the box's middle, and half the spread along each side.
    const auto within = [&](std::int64_t start, std::int64_t rowStep, std::int64_t columnStep, std::int64_t divisor) {
        const double r = static_cast<double>(rowStep) * (rows - 1) / 2, c = static_cast<double>(columnStep) * (columns - 1) / 2;
        return std::abs(static_cast<double>(start) + r + c) + std::abs(r) + std::abs(c) <
               kLimit * static_cast<double>(divisor);
    };
    if (!within(rowU, rowStepU, stepU, area) || !within(rowV, rowStepV, stepV, area)) return false;
    for (int i = 0; i < cutCount; ++i) {
        if (static_cast<double>(cuts[i].divisor) * (2 + rows) >= 4 * kLimit ||
            !within(cuts[i].start, cuts[i].step, 0, cuts[i].divisor)) {
            return false;
        }
    }
    return true;
}

// Draws the rows of the triangle into the target's pixels, `pitch` pixels a row apart.
template <class Width>
void drawRows(const TriangleRows& t, std::uint32_t* pixels, std::ptrdiff_t pitch)
{
    using Number = typename Width::Number;
    const auto whole = [](Number n) { return static_cast<std::int64_t>(n >> Width::kFraction); };
    // Every value is stepped in fixed point, each step rounded up: the sum of the rounding stays
    // below what would move a floor (see fitsNarrow; always so in 64.64), so every floor comes
    // out as the exact division's.
    const Divider byArea(t.area);
    const std::int64_t first = t.firstRow;
    const Number rowStepU = Width::ceil(byArea, t.rowStepU), rowStepV = Width::ceil(byArea, t.rowStepV);
    Number rowU = Width::ceil(byArea, t.rowU) + rowStepU * first, rowV = Width::ceil(byArea, t.rowV) + rowStepV * first;
    const Number columnU = Width::ceil(byArea, t.stepU), columnV = Width::ceil(byArea, t.stepV);
    // Each row's ends from the cuts: as [left0, left1, right0, right1], one side of the row
    // taking its only cut twice.
    Number cut[4], cutStep[4];
    {
        const int lefts = t.lefts, rights = t.cutCount - t.lefts;
        const int from[4] = {0, lefts - 1, lefts, lefts + rights - 1};
        for (int i = 0; i < 4; ++i) {
            if (i % 2 == 1 && from[i] == from[i - 1]) {
                cut[i] = cut[i - 1];
                cutStep[i] = cutStep[i - 1];
                continue;
            }
            const TriangleRows::Cut& c = t.cuts[from[i]];
            const Divider by(c.divisor);
            cutStep[i] = Width::ceil(by, c.step);
            cut[i] = Width::ceil(by, c.start) + cutStep[i] * first;
        }
    }

    const pixel::Lanes tintLanes = lanesOf(t.tint);
    const SDL_Color& colour = t.color;
    const std::uint32_t* const texels = t.texels;
    const std::int64_t texelPitch = t.pitch, boxLeft = t.boxLeft, boxRight = t.boxRight - 1;
    for (std::int64_t j = first; j <= t.lastRow; ++j) {
        const std::int64_t left = std::max({boxLeft, -whole(cut[0]), -whole(cut[1])});
        const std::int64_t right = std::min({boxRight, whole(cut[2]), whole(cut[3])});
        for (int i = 0; i < 4; ++i) cut[i] += cutStep[i];
        Number u = rowU + columnU * (left - boxLeft), v = rowV + columnV * (left - boxLeft);
        rowU += rowStepU;
        rowV += rowStepV;
        if (left > right) continue;
        std::uint32_t* target = pixels + (t.boxTop + j) * pitch;
        if (!texels) {
            for (std::int64_t x = left; x <= right; ++x) {
                target[x] = pixel::blendShifted(colour.r, colour.g, colour.b, colour.a, target[x]);
            }
            continue;
        }
        // Two pixels at a time, fully transparent pairs skipped, then the odd one.
        std::int64_t x = left;
        for (; x < right; x += 2) {
            const std::uint32_t one = texels[whole(v) * texelPitch + whole(u)];
            u += columnU;
            v += columnV;
            const std::uint32_t two = texels[whole(v) * texelPitch + whole(u)];
            u += columnU;
            v += columnV;
            if ((one | two) >> 24 == 0) continue;
            pixel::storeTwoOpaque(target + x,
                                  pixel::blendTinted(pixel::lanesOfTwo(one, two), tintLanes, pixel::loadTwo(target + x)));
        }
        if (x == right) {
            const std::uint32_t last = texels[whole(v) * texelPitch + whole(u)];
            if (pixel::alpha(last) != 0) {
                pixel::storeFirstOpaque(target + x,
                                        pixel::blendTinted(pixel::lanesOfTwo(last, 0), tintLanes, pixel::lanesOfTwo(target[x], 0)));
            }
        }
    }
}

} // namespace

void SoftwareRasterizer::drawRectangle(const Picture* picture, const SDL_Vertex* quad)
{
    const Sides s = sidesOf(quad);
    int x0 = 0, width = 0, y0 = 0, height = 0;
    sideOf(s.left, s.right, false, x0, width);
    sideOf(s.top, s.bottom, false, y0, height);
    if (width <= 0 || height <= 0) return;
    const Span span = clipped(x0, y0, x0 + width, y0 + height);
    if (span.empty()) return;
    StretchedPictureCache::Request request;
    sourceRange(s.uMin, s.uMax, picture->width, request.x, request.w);
    sourceRange(s.vMin, s.vMax, picture->height, request.y, request.h);
    request.width = width;
    request.height = height;
    request.flipX = s.flipX;
    request.flipY = s.flipY;
    // A quad of up to a few screens is stretched whole and kept; a larger one (a node scaled
    // far up) only where it shows, each time it is drawn.
    const bool kept = width <= kMaxKeptSide && height <= kMaxKeptSide;
    if (!kept) {
        const StretchedPictureCache::Window shown{span.left - x0, span.top - y0, span.right - span.left,
                                                  span.bottom - span.top};
        StretchedPictureCache::stretch(*picture, request, shown, m_scratch);
    }
    const StretchedPictureCache::Stretched& stretched = kept ? m_cache.get(*picture, request) : m_scratch;

    const pixel::Tint tint = tintOf(quad[0].color);
    const bool white = tint.isWhite();
    const pixel::Lanes tintLanes = lanesOf(tint);
    // A tinted stretch drawn again with the same tint (explosions of one colour, in step) is
    // drawn from its tinted copy.
    const StretchedPictureCache::Stretched* tinted = white || !kept ? nullptr : m_cache.getTinted(*picture, request, tint);
    // Columns and rows from here on count from the stretched window's top left.
    const int left = x0 + stretched.window.x, top = y0 + stretched.window.y;
    const int from = span.left - left, to = span.right - left;
    for (int y = span.top; y < span.bottom; ++y) {
        const int sy = y - top;
        std::uint32_t* target = row(y) + left;
        if (tinted) {
            const std::uint32_t* source = tinted->pixels.get() + static_cast<std::ptrdiff_t>(sy) * tinted->width;
            forEachRun(*tinted, sy, from, to, [&](StretchedPictureCache::RunKind kind, int a, int b) {
                if (kind == StretchedPictureCache::Opaque) {
                    std::memcpy(target + a, source + a, static_cast<std::size_t>(b - a) * sizeof(std::uint32_t));
                    return;
                }
                blendPairs(a, b, to, [&](int x) {
                    pixel::storeTwoOpaque(target + x,
                                          pixel::blendPremultiplied(pixel::loadTwo(source + x), pixel::loadTwo(target + x)));
                });
                if ((b - a) % 2 == 1 && b == to) {
                    pixel::storeFirstOpaque(target + b - 1, pixel::blendPremultiplied(pixel::lanesOfTwo(source[b - 1], 0),
                                                                                     pixel::lanesOfTwo(target[b - 1], 0)));
                }
            });
            continue;
        }
        const std::uint32_t* source = stretched.pixels.get() + static_cast<std::ptrdiff_t>(sy) * stretched.width;
        forEachRun(stretched, sy, from, to, [&](StretchedPictureCache::RunKind kind, int a, int b) {
            if (white && kind == StretchedPictureCache::Opaque) {
                std::memcpy(target + a, source + a, static_cast<std::size_t>(b - a) * sizeof(std::uint32_t));
                return;
            }
            // Two pixels at a time, then the odd one. (The shifted blend changes fully transparent
            // and opaque pixels, and here the run after may be blended too: pairs stay in the run.)
            int x = a;
            if (white) {
                for (; x + 2 <= b; x += 2) {
                    pixel::storeTwoOpaque(target + x, pixel::blendShiftedTranslucent(pixel::loadTwo(source + x),
                                                                                    pixel::loadTwo(target + x)));
                }
                if (x < b) {
                    pixel::storeFirstOpaque(target + x, pixel::blendShiftedTranslucent(pixel::lanesOfTwo(source[x], 0),
                                                                                      pixel::lanesOfTwo(target[x], 0)));
                }
            } else {
                for (; x + 2 <= b; x += 2) {
                    pixel::storeTwoOpaque(target + x, pixel::blendTinted(pixel::loadTwo(source + x), tintLanes,
                                                                        pixel::loadTwo(target + x)));
                }
                if (x < b) {
                    pixel::storeFirstOpaque(target + x, pixel::blendTinted(pixel::lanesOfTwo(source[x], 0), tintLanes,
                                                                          pixel::lanesOfTwo(target[x], 0)));
                }
            }
        });
    }
}

void SoftwareRasterizer::fillRectangle(const SDL_Vertex* quad)
{
    const Sides s = sidesOf(quad);
    // A sliver thinner than a pixel still fills one.
    int x0 = 0, width = 0, y0 = 0, height = 0;
    sideOf(s.left, s.right, true, x0, width);
    sideOf(s.top, s.bottom, true, y0, height);
    const Span span = clipped(x0, y0, x0 + width, y0 + height);
    if (span.empty()) return;
    const SDL_Color& c = quad[0].color;
    for (int y = span.top; y < span.bottom; ++y) {
        std::uint32_t* target = row(y);
        if (c.a == 255) {
            std::fill(target + span.left, target + span.right, pixel::opaque(c.r, c.g, c.b));
            continue;
        }
        for (int x = span.left; x < span.right; ++x) target[x] = pixel::blendExact(c.r, c.g, c.b, c.a, target[x]);
    }
}

void SoftwareRasterizer::drawTriangle(const Picture* picture, const SDL_Vertex& va, const SDL_Vertex& vb,
                                      const SDL_Vertex& vc)
{
    const SDL_Vertex* v[3] = {&va, &vb, &vc};
    // Corners cut to whole pixels and doubled, so that pixel centres (2x + 1, 2y + 1) are whole
    // numbers too and every test and texel below is exact integer arithmetic.
    std::int64_t X[3], Y[3];
    for (int i = 0; i < 3; ++i) {
        X[i] = 2 * static_cast<std::int64_t>(toPixel(v[i]->position.x));
        Y[i] = 2 * static_cast<std::int64_t>(toPixel(v[i]->position.y));
    }
    const std::int64_t signedArea = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
    if (signedArea == 0) return;
    const std::int64_t sign = signedArea > 0 ? 1 : -1, area = sign * signedArea;

    // Weight k belongs to the side opposite corner k, taken in the order that makes the area
    // positive (y runs down): w(p) = dx (py - yi) - dy (px - xi), the corner's share of the area
    // at p. A pixel is inside when every weight is positive, or zero on a top side (dy = 0,
    // dx > 0) or a left side (dy < 0).
    struct Side {
        std::int64_t xi, yi, dx, dy, least;
    };
    Side sides[3];
    for (int k = 0; k < 3; ++k) {
        const int i = (k + 1) % 3, j = (k + 2) % 3;
        const std::int64_t dx = sign * (X[j] - X[i]), dy = sign * (Y[j] - Y[i]);
        sides[k] = Side{X[i], Y[i], dx, dy, (dy < 0 || (dy == 0 && dx > 0)) ? 0 : 1};
    }
    const Span box = clipped(static_cast<int>(std::min({X[0], X[1], X[2]}) / 2),
                             static_cast<int>(std::min({Y[0], Y[1], Y[2]}) / 2),
                             static_cast<int>(std::max({X[0], X[1], X[2]}) / 2),
                             static_cast<int>(std::max({Y[0], Y[1], Y[2]}) / 2));
    if (box.empty()) return;

    // Each corner's texel: the uv rectangle of the triangle is cut to the picture's pixels as a
    // rectangle quad's is, and its far edge is the last pixel inside it, not the one after.
    std::int64_t tu[3] = {0, 0, 0}, tv[3] = {0, 0, 0};
    if (picture) {
        const float uvArea = (vb.tex_coord.x - va.tex_coord.x) * (vc.tex_coord.y - va.tex_coord.y) -
                             (vb.tex_coord.y - va.tex_coord.y) * (vc.tex_coord.x - va.tex_coord.x);
        // No texture to speak of: SDL drew nothing either; nor do coordinates that are not numbers.
        if (uvArea == 0 || !std::isfinite(uvArea)) return;
        cornerTexels(va.tex_coord.x, vb.tex_coord.x, vc.tex_coord.x, picture->width, tu);
        cornerTexels(va.tex_coord.y, vb.tex_coord.y, vc.tex_coord.y, picture->height, tv);
    }
    // Where each side cuts the rows: weight k along a row is a x + b(y), with a = -2 dy, and
    // b(y + 1) = b(y) + 2 dx. A side with a > 0 bounds the row on the left at
    // ceil((least - b) / a) = -floor((b - least) / a), one with a < 0 on the right at
    // floor((b - least) / -a), one with a = 0 keeps the row or drops it whole: it cuts the rows
    // drawn to those where b - least >= 0.
    TriangleRows t;
    t.boxLeft = box.left;
    t.boxTop = box.top;
    t.boxRight = box.right;
    t.boxBottom = box.bottom;
    t.firstRow = 0;
    t.lastRow = box.bottom - box.top - 1;
    std::int64_t rowWeight[3];  // b(y) of the first row
    const std::int64_t py0 = 2 * static_cast<std::int64_t>(box.top) + 1;
    for (int k = 0; k < 3; ++k) {
        const Side& e = sides[k];
        const std::int64_t a = -2 * e.dy;
        rowWeight[k] = e.dx * (py0 - e.yi) - e.dy * (1 - e.xi);
        const std::int64_t m = rowWeight[k] - e.least, step = 2 * e.dx;
        if (a == 0) {
            // m + j step >= 0 for the rows j kept (step is not 0: the triangle has an area).
            if (step > 0) {
                t.firstRow = std::max<std::int64_t>(t.firstRow, -floorDiv(m, step));
            } else {
                t.lastRow = std::min<std::int64_t>(t.lastRow, floorDiv(m, -step));
            }
        } else if (a > 0) {
            // Left cuts first.
            std::copy_backward(t.cuts + t.lefts, t.cuts + t.cutCount, t.cuts + t.cutCount + 1);
            t.cuts[t.lefts++] = TriangleRows::Cut{m, step, a};
            ++t.cutCount;
        } else {
            t.cuts[t.cutCount++] = TriangleRows::Cut{m, step, -a};
        }
    }
    // Every triangle with an area has a side on the left and one on the right.
    if (t.firstRow > t.lastRow) return;

    // A pixel's texel is the weighted mean of the corners' texels, rounded down: along a row,
    // floor((stepU x + rowU) / area), rowU moving by rowStepU from row to row.
    t.area = area;
    for (int k = 0; k < 3; ++k) {
        t.rowU += rowWeight[k] * tu[k];
        t.rowV += rowWeight[k] * tv[k];
        t.rowStepU += 2 * sides[k].dx * tu[k];
        t.rowStepV += 2 * sides[k].dx * tv[k];
        t.stepU += -2 * sides[k].dy * tu[k];
        t.stepV += -2 * sides[k].dy * tv[k];
    }
    t.rowU += t.stepU * box.left;
    t.rowV += t.stepV * box.left;
    t.color = va.color;
    t.tint = tintOf(va.color);
    t.texels = picture ? picture->pixels : nullptr;
    t.pitch = picture ? picture->pitch : 0;
    if (t.fitsNarrow()) {
        drawRows<Narrow>(t, m_pixels, m_pitch);
    } else {
        drawRows<Wide>(t, m_pixels, m_pitch);
    }
}

} // namespace eng
