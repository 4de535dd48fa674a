#include "engine/render/StretchedPictureCache.hpp"

#include "engine/render/PixelMath.hpp"

#include <algorithm>
#include <utility>

namespace eng {

namespace {

// Memory the kept pictures may take before those not used in this frame are dropped early.
constexpr std::size_t kMaxBytes = 64u << 20;

// Where each output column (or row) samples: the pixel to its left and a weight of 0..127 for
// the one after it. Positions are 16.16 fixed point: the centre of output pixel i maps to
// (i + 0.5) * step - 0.5 source pixels, clamped to the rectangle, and the weight keeps 7 bits.
struct Tap {
    int index;
    int next;
    std::uint32_t weight;
};

void taps(int sourceLength, int length, bool flip, int from, int count, std::vector<Tap>& out)
{
    out.resize(static_cast<std::size_t>(count));
    const std::int64_t step = (static_cast<std::int64_t>(sourceLength) << 16) / length;
    const std::int64_t last = static_cast<std::int64_t>(sourceLength - 1) << 16;
    const std::int64_t start = (step - 65536) / 2;
    for (int i = 0; i < count; ++i) {
        // A mirrored stretch shows the unmirrored one's pixels in the opposite order.
        const std::int64_t unmirrored = flip ? length - 1 - (from + i) : from + i;
        const std::int64_t p = std::clamp<std::int64_t>(start + unmirrored * step, 0, last);
        const int index = static_cast<int>(p >> 16);
        out[static_cast<std::size_t>(i)] =
            Tap{index, std::min(index + 1, sourceLength - 1), static_cast<std::uint32_t>((p & 0xffff) >> 9)};
    }
}

// The stretch is separable: a source row is first blended along the row, each channel of each
// output column p[index] (128 - w) + p[next] w, a whole number under 2^15 kept in a 16-bit lane
// (two columns to a vector), once for all the output rows that sample that source row; then each
// output pixel is (upper (128 - w) + lower w) / 2^14 of the two rows it samples, rounded down.

// The weights of the columns of the stretch, two columns to a vector, for blending source rows.
struct ColumnPairs {
    std::vector<Tap> taps;  // one per column, the last repeated when the count is odd
    std::vector<pixel::Lanes> weights, nextWeights;

    explicit ColumnPairs(std::vector<Tap> columns) : taps(std::move(columns))
    {
        if (taps.size() % 2 == 1) taps.push_back(taps.back());
        for (std::size_t i = 0; i < taps.size(); i += 2) {
            const auto w0 = static_cast<std::uint16_t>(taps[i].weight), w1 = static_cast<std::uint16_t>(taps[i + 1].weight);
            nextWeights.push_back(pixel::Lanes{w0, w0, w0, w0, w1, w1, w1, w1});
            weights.push_back(pixel::Lanes{128, 128, 128, 128, 128, 128, 128, 128} - nextWeights.back());
        }
    }
};

// Source row `row` blended along the row for each pair of columns.
void blendRow(const std::uint32_t* row, const ColumnPairs& columns, std::vector<pixel::Lanes>& out)
{
    out.resize(columns.weights.size());
    for (std::size_t k = 0; k < out.size(); ++k) {
        const Tap& first = columns.taps[2 * k];
        const Tap& second = columns.taps[2 * k + 1];
        out[k] = pixel::lanesOfTwo(row[first.index], row[second.index]) * columns.weights[k] +
                 pixel::lanesOfTwo(row[first.next], row[second.next]) * columns.nextWeights[k];
    }
}

// Two output pixels from the pair's blends along the upper and the lower source row.
std::uint64_t blendColumn(pixel::Lanes upper, pixel::Lanes lower, std::uint32_t weight)
{
#if defined(__SSE2__)
    const auto w1 = static_cast<short>(weight), w0 = static_cast<short>(128 - weight);
    const __m128i weights = _mm_setr_epi16(w0, w1, w0, w1, w0, w1, w0, w1);
    const __m128i first = _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi16((__m128i)upper, (__m128i)lower), weights), 14);
    const __m128i second = _mm_srli_epi32(_mm_madd_epi16(_mm_unpackhi_epi16((__m128i)upper, (__m128i)lower), weights), 14);
    std::uint64_t two;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(&two), _mm_packus_epi16(_mm_packs_epi32(first, second), first));
    return two;
#else
    using Words = std::uint32_t __attribute__((vector_size(32)));
    using Bytes = std::uint8_t __attribute__((vector_size(8)));
    const Words sum = __builtin_convertvector(upper, Words) * (128 - weight) + __builtin_convertvector(lower, Words) * weight;
    const Bytes bytes = __builtin_convertvector(sum >> 14, Bytes);
    std::uint64_t two;
    __builtin_memcpy(&two, &bytes, sizeof two);
    return two;
#endif
}

StretchedPictureCache::RunKind kindOf(std::uint32_t p)
{
    const std::uint32_t a = pixel::alpha(p);
    if (a == 0) return StretchedPictureCache::Transparent;
    return a == 255 ? StretchedPictureCache::Opaque : StretchedPictureCache::Translucent;
}

// Finds the runs of row y of `into`, whose pixels are `pixels`.
void addRuns(const std::uint32_t* pixels, int y, StretchedPictureCache::Stretched& into)
{
    into.rowStart[static_cast<std::size_t>(y)] = static_cast<std::uint32_t>(into.runs.size());
    for (int x = 0; x < into.width;) {
        const StretchedPictureCache::RunKind kind = kindOf(pixels[x]);
        int end = x + 1;
        while (end < into.width && kindOf(pixels[end]) == kind) ++end;
        into.runs.push_back(
            StretchedPictureCache::Run{static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(end - x), kind});
        x = end;
    }
}

// `plain` tinted and premultiplied (see StretchedPictureCache::getTinted).
void tintStretch(const StretchedPictureCache::Stretched& plain, const pixel::Tint& tint,
                 StretchedPictureCache::Stretched& into)
{
    into.window = plain.window;
    into.width = plain.width;
    into.height = plain.height;
    const std::size_t count = static_cast<std::size_t>(plain.width) * static_cast<std::size_t>(plain.height);
    into.pixels.reset(new std::uint32_t[count]);
    into.runs.clear();
    into.rowStart.assign(static_cast<std::size_t>(plain.height) + 1, 0);
    for (int y = 0; y < plain.height; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(plain.width);
        const std::uint32_t* source = plain.pixels.get() + at;
        std::uint32_t* out = into.pixels.get() + at;
        for (int x = 0; x < plain.width; ++x) out[x] = pixel::premultiplied(source[x], tint);
        addRuns(out, y, into);
    }
    into.rowStart[static_cast<std::size_t>(plain.height)] = static_cast<std::uint32_t>(into.runs.size());
}

} // namespace

std::size_t StretchedPictureCache::Stretched::bytes() const
{
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * sizeof(std::uint32_t) +
           runs.size() * sizeof(Run) + rowStart.size() * sizeof(std::uint32_t);
}

bool StretchedPictureCache::Key::operator==(const Key& o) const
{
    return id == o.id && x == o.x && y == o.y && w == o.w && h == o.h && width == o.width && height == o.height &&
           flipX == o.flipX && flipY == o.flipY;
}

std::size_t StretchedPictureCache::KeyHash::operator()(const Key& k) const
{
    std::uint64_t h = k.id * 0x9e3779b97f4a7c15ull;
    for (int v : {k.x, k.y, k.w, k.h, k.width, k.height, (k.flipX ? 1 : 0) | (k.flipY ? 2 : 0)}) {
        h = (h ^ static_cast<std::uint32_t>(v)) * 0x100000001b3ull;
    }
    return static_cast<std::size_t>(h ^ (h >> 29));
}

void StretchedPictureCache::stretch(const Source& source, const Request& request, const Window& window,
                                    Stretched& into)
{
    std::vector<Tap> columns, rows;
    taps(request.w, request.width, request.flipX, window.x, window.width, columns);
    taps(request.h, request.height, request.flipY, window.y, window.height, rows);
    into.window = window;
    into.width = window.width;
    into.height = window.height;
    into.pixels.reset(new std::uint32_t[static_cast<std::size_t>(window.width) * static_cast<std::size_t>(window.height)]);
    into.runs.clear();
    into.rowStart.assign(static_cast<std::size_t>(window.height) + 1, 0);
    const std::uint32_t* origin = source.pixels + static_cast<std::ptrdiff_t>(request.y) * source.pitch + request.x;
    const ColumnPairs pairs(std::move(columns));
    // The two source rows last blended along the row (-1: none yet); output rows sample them in
    // order, so most rows find one or both there.
    std::vector<pixel::Lanes> blended[2];
    int blendedRow[2] = {-1, -1};
    const auto rowBlend = [&](int sourceRow, int keep) -> const std::vector<pixel::Lanes>& {
        for (int i = 0; i < 2; ++i) {
            if (blendedRow[i] == sourceRow) return blended[i];
        }
        const int into = blendedRow[0] == keep ? 1 : 0;
        blendRow(origin + static_cast<std::ptrdiff_t>(sourceRow) * source.pitch, pairs, blended[into]);
        blendedRow[into] = sourceRow;
        return blended[into];
    };
    for (int y = 0; y < window.height; ++y) {
        const Tap& row = rows[static_cast<std::size_t>(y)];
        const std::vector<pixel::Lanes>& upper = rowBlend(row.index, row.next);
        const std::vector<pixel::Lanes>& lower = rowBlend(row.next, row.index);
        std::uint32_t* out = into.pixels.get() + static_cast<std::ptrdiff_t>(y) * window.width;
        int x = 0;
        for (std::size_t k = 0; x < window.width; ++k, x += 2) {
            const std::uint64_t two = blendColumn(upper[k], lower[k], row.weight);
            if (x + 1 < window.width) {
                __builtin_memcpy(out + x, &two, sizeof two);
            } else {
                out[x] = static_cast<std::uint32_t>(two);
            }
        }
        addRuns(out, y, into);
    }
    into.rowStart[static_cast<std::size_t>(window.height)] = static_cast<std::uint32_t>(into.runs.size());
}

StretchedPictureCache::Key StretchedPictureCache::keyOf(const Source& source, const Request& request)
{
    return Key{source.id,     request.x,      request.y,     request.w,    request.h,
               request.width, request.height, request.flipX, request.flipY};
}

std::size_t StretchedPictureCache::TintedKeyHash::operator()(const TintedKey& k) const
{
    return KeyHash{}(k.key) ^ (static_cast<std::size_t>(k.tint) * 0x9e3779b97f4a7c15ull);
}

const StretchedPictureCache::Stretched& StretchedPictureCache::get(const Source& source, const Request& request)
{
    auto [it, added] = m_entries.try_emplace(keyOf(source, request));
    Stretched& entry = it->second;
    if (added) {
        stretch(source, request, Window{0, 0, request.width, request.height}, entry);
        m_bytes += entry.bytes();
    }
    entry.lastUsed = m_frame;
    return entry;
}

const StretchedPictureCache::Stretched* StretchedPictureCache::getTinted(const Source& source, const Request& request,
                                                                         const pixel::Tint& tint)
{
    const std::uint32_t packed = tint.r << 24 | tint.g << 16 | tint.b << 8 | tint.a;
    auto [it, added] = m_tinted.try_emplace(TintedKey{keyOf(source, request), packed});
    Stretched& entry = it->second;
    entry.lastUsed = m_frame;
    if (added) return nullptr;
    if (!entry.pixels) {
        tintStretch(get(source, request), tint, entry);
        m_bytes += entry.bytes();
    }
    return &entry;
}

template <class Map>
void StretchedPictureCache::dropOlder(Map& entries, std::uint64_t keepFrom)
{
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->second.lastUsed < keepFrom) {
            m_bytes -= it->second.bytes();
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

void StretchedPictureCache::beginFrame()
{
    ++m_frame;
    // Pictures drawn in the last frames are kept; a board redrawn every frame finds all of its
    // own. Past the memory bound, only this frame's are.
    const std::uint64_t keepFrom = m_bytes > kMaxBytes ? m_frame : m_frame - std::min(m_frame, kKeptFrames);
    dropOlder(m_entries, keepFrom);
    dropOlder(m_tinted, keepFrom);
}

} // namespace eng
