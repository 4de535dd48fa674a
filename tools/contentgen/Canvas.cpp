#include "Canvas.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>
#include <vector>

#include <zlib.h>

namespace contentgen {

namespace {

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void putChunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data)
{
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    putBigEndian(out, static_cast<std::uint32_t>(crc));
}

int paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
}

// The smallest box holding every pixel that is not fully transparent; false when there is none.
bool opaqueBox(cairo_surface_t* surface, int& x0, int& y0, int& x1, int& y1)
{
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    x0 = w;
    y0 = h;
    x1 = y1 = -1;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            if ((row[x] >> 24) == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    return x1 >= 0;
}

// Encodes a premultiplied ARGB32 surface as an 8-bit RGBA PNG. cairo's own writer drops the
// alpha channel of fully opaque pictures; the game's pictures are always RGBA, and encoding
// here keeps the bytes independent of the cairo version.
//
// With `trim`, the fully transparent margin is left out: the PNG holds the smallest box around
// the other pixels, and a private chunk "trIm" (before the pixel data) gives the full width and
// height and the box's offset in it, four big-endian 32-bit numbers, so the game draws the box
// exactly where it lay (content/README.md).
bool encodePng(cairo_surface_t* surface, std::vector<std::uint8_t>& png, bool trim)
{
    const int fullWidth = cairo_image_surface_get_width(surface);
    const int fullHeight = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    int left = 0, top = 0, right = fullWidth - 1, bottom = fullHeight - 1;
    if (trim && !opaqueBox(surface, left, top, right, bottom)) {
        left = top = 0;
        right = bottom = 0;  // nothing to see: one transparent pixel is kept
    }
    const bool trimmed = left > 0 || top > 0 || right < fullWidth - 1 || bottom < fullHeight - 1;
    const int w = right - left + 1;
    const int h = bottom - top + 1;
    const unsigned char* data = cairo_image_surface_get_data(surface) + static_cast<size_t>(top) * stride + left * 4;
    const size_t rowBytes = static_cast<size_t>(w) * 4;

    // Straight RGBA rows.
    std::vector<std::uint8_t> rgba(rowBytes * h);
    for (int y = 0; y < h; ++y) {
        const auto* src = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        std::uint8_t* dst = &rgba[rowBytes * y];
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = src[x];
            const std::uint32_t a = p >> 24;
            auto un = [&](int shift) -> std::uint8_t {
                const std::uint32_t c = (p >> shift) & 0xff;
                return static_cast<std::uint8_t>(a == 0 ? 0 : std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
            };
            dst[4 * x + 0] = un(16);
            dst[4 * x + 1] = un(8);
            dst[4 * x + 2] = un(0);
            dst[4 * x + 3] = static_cast<std::uint8_t>(a);
        }
    }

    // Each row gets the filter that leaves the smallest sum of residuals (the usual
    // heuristic): gradients compress far better with Up or Paeth than unfiltered.
    std::vector<std::uint8_t> filtered;
    filtered.reserve((rowBytes + 1) * h);
    std::vector<std::uint8_t> candidate(rowBytes), best(rowBytes);
    const std::vector<std::uint8_t> zeroRow(rowBytes, 0);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* cur = &rgba[rowBytes * y];
        const std::uint8_t* prev = y > 0 ? &rgba[rowBytes * (y - 1)] : zeroRow.data();
        long bestSum = -1;
        std::uint8_t bestType = 0;
        for (std::uint8_t type = 0; type < 5; ++type) {
            long sum = 0;
            for (size_t i = 0; i < rowBytes; ++i) {
                const int a = i >= 4 ? cur[i - 4] : 0;
                const int b = prev[i];
                const int c = i >= 4 ? prev[i - 4] : 0;
                int pred = 0;
                switch (type) {
                case 1: pred = a; break;
                case 2: pred = b; break;
                case 3: pred = (a + b) / 2; break;
                case 4: pred = paeth(a, b, c); break;
                default: break;
                }
                const auto v = static_cast<std::uint8_t>(cur[i] - pred);
                candidate[i] = v;
                sum += v < 128 ? v : 256 - v;
            }
            if (bestSum < 0 || sum < bestSum) {
                bestSum = sum;
                bestType = type;
                best.swap(candidate);
            }
        }
        filtered.push_back(bestType);
        filtered.insert(filtered.end(), best.begin(), best.end());
    }

    uLongf packedSize = compressBound(static_cast<uLong>(filtered.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, filtered.data(), static_cast<uLong>(filtered.size()), 9) != Z_OK)
        return false;
    packed.resize(packedSize);

    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    png.assign(kSignature, kSignature + 8);
    std::vector<std::uint8_t> header;
    putBigEndian(header, static_cast<std::uint32_t>(w));
    putBigEndian(header, static_cast<std::uint32_t>(h));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, standard filters, no interlace
    putChunk(png, "IHDR", header);
    if (trimmed) {
        std::vector<std::uint8_t> place;
        for (int v : {fullWidth, fullHeight, left, top}) putBigEndian(place, static_cast<std::uint32_t>(v));
        putChunk(png, "trIm", place);
    }
    putChunk(png, "IDAT", packed);
    putChunk(png, "IEND", {});
    return true;
}

// One horizontal and one vertical box-blur pass over an 8-bit alpha image. Three passes in a
// row come close to a Gaussian blur, using integer sums only so the result is the same on
// every machine.
void boxBlurPass(std::vector<std::uint8_t>& img, int w, int h, int radius)
{
    std::vector<std::uint8_t> tmp(img.size());
    const int window = 2 * radius + 1;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = &img[static_cast<size_t>(y) * w];
        std::uint8_t* dst = &tmp[static_cast<size_t>(y) * w];
        int sum = 0;
        for (int x = -radius; x <= radius; ++x)
            sum += (x >= 0 && x < w) ? row[x] : 0;
        for (int x = 0; x < w; ++x) {
            dst[x] = static_cast<std::uint8_t>((sum + window / 2) / window);
            int out = x - radius;
            int in = x + radius + 1;
            sum -= (out >= 0) ? row[out] : 0;
            sum += (in < w) ? row[in] : 0;
        }
    }
    for (int x = 0; x < w; ++x) {
        int sum = 0;
        for (int y = -radius; y <= radius; ++y)
            sum += (y >= 0 && y < h) ? tmp[static_cast<size_t>(y) * w + x] : 0;
        for (int y = 0; y < h; ++y) {
            img[static_cast<size_t>(y) * w + x] =
                static_cast<std::uint8_t>((sum + window / 2) / window);
            int out = y - radius;
            int in = y + radius + 1;
            sum -= (out >= 0) ? tmp[static_cast<size_t>(out) * w + x] : 0;
            sum += (in < h) ? tmp[static_cast<size_t>(in) * w + x] : 0;
        }
    }
}

} // namespace

Canvas::Canvas(int width, int height)
    : m_width(std::max(1, width)), m_height(std::max(1, height)),
      m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m_width, m_height)),
      m_cr(cairo_create(m_surface))
{
    // Gray antialiasing everywhere: subpixel (coloured) edges would look wrong once the
    // picture is scaled or tinted by the engine.
    cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_GRAY);
}

Canvas::~Canvas()
{
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

bool Canvas::save(const std::string& root, const std::string& name) const
{
    if (cairo_status(m_cr) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "contentgen: drawing %s failed: %s\n", name.c_str(),
                     cairo_status_to_string(cairo_status(m_cr)));
        return false;
    }
    const std::filesystem::path file = std::filesystem::path(root) / name;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        std::fprintf(stderr, "contentgen: cannot create %s: %s\n",
                     file.parent_path().string().c_str(), ec.message().c_str());
        return false;
    }
    cairo_surface_flush(m_surface);
    // The pictures of animations and particle effects draw as scaled, rotated, tinted quads,
    // hundreds at once during a clear: their transparent margins are trimmed away, which
    // saves filling them. Other pictures are drawn a few times a frame and keep their bytes.
    const bool trim = name.rfind("anim/", 0) == 0 || name.rfind("effect/", 0) == 0;
    std::vector<std::uint8_t> png;
    if (!encodePng(m_surface, png, trim)) {
        std::fprintf(stderr, "contentgen: cannot encode %s\n", file.string().c_str());
        return false;
    }
    std::FILE* f = std::fopen(file.string().c_str(), "wb");
    const bool written = f && std::fwrite(png.data(), 1, png.size(), f) == png.size();
    const bool closed = f && std::fclose(f) == 0;
    if (!written || !closed) {
        std::fprintf(stderr, "contentgen: cannot write %s\n", file.string().c_str());
        return false;
    }
    return true;
}

void Canvas::softShadow(const std::function<void(cairo_t*)>& path, double dx, double dy,
                        double blur, const Rgba& colour)
{
    // The shape is first recorded (as vectors) to learn where it lands, then drawn into an
    // alpha-only image just big enough for it and its blur, blurred there, and used as a
    // mask for the colour. Keeping the image small matters: pictures cast many small
    // shadows on large canvases.
    const int radius = std::max(0, static_cast<int>(std::lround(blur / 3.0)));
    const int pad = radius * 3 + 2;
    cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr);
    cairo_t* rcr = cairo_create(rec);
    cairo_set_antialias(rcr, CAIRO_ANTIALIAS_GRAY);
    // Carry the canvas's current transform over so `path` can be given in the same space.
    cairo_matrix_t m;
    cairo_get_matrix(m_cr, &m);
    cairo_translate(rcr, dx, dy);
    cairo_transform(rcr, &m);
    path(rcr);
    cairo_set_source_rgba(rcr, 0, 0, 0, 1);
    cairo_fill(rcr);
    cairo_destroy(rcr);

    double ex = 0, ey = 0, ew = 0, eh = 0;
    cairo_recording_surface_ink_extents(rec, &ex, &ey, &ew, &eh);
    const int x0 = std::max(-pad, static_cast<int>(std::floor(ex)) - pad);
    const int y0 = std::max(-pad, static_cast<int>(std::floor(ey)) - pad);
    const int x1 = std::min(m_width + pad, static_cast<int>(std::ceil(ex + ew)) + pad);
    const int y1 = std::min(m_height + pad, static_cast<int>(std::ceil(ey + eh)) + pad);
    if (ew <= 0 || eh <= 0 || x1 <= x0 || y1 <= y0) {
        cairo_surface_destroy(rec);
        return;
    }
    const int w = x1 - x0, h = y1 - y0;
    cairo_surface_t* maskSurface = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* mcr = cairo_create(maskSurface);
    cairo_set_source_surface(mcr, rec, -x0, -y0);
    cairo_paint(mcr);
    cairo_destroy(mcr);
    cairo_surface_destroy(rec);

    if (radius > 0) {
        cairo_surface_flush(maskSurface);
        const int stride = cairo_image_surface_get_stride(maskSurface);
        unsigned char* data = cairo_image_surface_get_data(maskSurface);
        std::vector<std::uint8_t> img(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            std::copy_n(data + static_cast<size_t>(y) * stride, w, &img[static_cast<size_t>(y) * w]);
        for (int pass = 0; pass < 3; ++pass)
            boxBlurPass(img, w, h, radius);
        for (int y = 0; y < h; ++y)
            std::copy_n(&img[static_cast<size_t>(y) * w], w, data + static_cast<size_t>(y) * stride);
        cairo_surface_mark_dirty(maskSurface);
    }

    cairo_save(m_cr);
    cairo_identity_matrix(m_cr);
    cairo_new_path(m_cr);
    cairo_set_source_rgba(m_cr, colour.r, colour.g, colour.b, colour.a);
    cairo_mask_surface(m_cr, maskSurface, x0, y0);
    cairo_restore(m_cr);
    cairo_surface_destroy(maskSurface);
}

void Canvas::addGrain(std::uint32_t seed, double amount, int x, int y, int w, int h)
{
    cairo_surface_flush(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    unsigned char* data = cairo_image_surface_get_data(m_surface);
    std::mt19937 rng(seed);
    const int spread = std::max(1, static_cast<int>(std::lround(amount * 255.0)));
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(m_width, x + w), y1 = std::min(m_height, y + h);
    for (int py = y0; py < y1; ++py) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(py) * stride);
        for (int px = x0; px < x1; ++px) {
            // Draw for every pixel, transparent or not, so the grain pattern does not shift
            // when the shape changes.
            const int delta = static_cast<int>(rng() % static_cast<unsigned>(2 * spread + 1)) - spread;
            const std::uint32_t p = row[px];
            const int a = static_cast<int>(p >> 24);
            if (a == 0)
                continue;
            // Premultiplied: a component may not exceed alpha.
            const int d = delta * a / 255;
            auto channel = [&](int shift) {
                int c = static_cast<int>((p >> shift) & 0xff) + d;
                return static_cast<std::uint32_t>(std::clamp(c, 0, a)) << shift;
            };
            row[px] = (p & 0xff000000u) | channel(16) | channel(8) | channel(0);
        }
    }
    cairo_surface_mark_dirty(m_surface);
}

std::uint32_t Canvas::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    cairo_surface_flush(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    const std::uint32_t p =
        reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride)[x];
    const std::uint32_t a = p >> 24;
    auto un = [&](int shift) -> std::uint32_t {
        std::uint32_t c = (p >> shift) & 0xff;
        return a == 0 ? 0 : std::min<std::uint32_t>(255, (c * 255 + a / 2) / a);
    };
    return (un(16) << 24) | (un(8) << 16) | (un(0) << 8) | a;
}

} // namespace contentgen
