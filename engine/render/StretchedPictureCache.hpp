#pragma once

#include "engine/render/PixelMath.hpp"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

// Pictures stretched to the size they are drawn at, kept from frame to frame. An axis-aligned
// quad of a picture is a bilinear stretch of a rectangle of its pixels to the quad's whole-pixel
// size, wherever on the target it lands, so a board redrawn every frame stretches each of its
// pictures once and then only blends. Each stretched picture also knows, row by row, which runs
// of its pixels are fully transparent, fully opaque or neither, so drawing it skips, copies or
// blends whole runs.
class StretchedPictureCache {
public:
    // Pixels to stretch from: 32-bit ARGB rows, `pitch` pixels apart. `id` names these pixels
    // and must change whenever they change (a cached stretch of the old pixels is then never used).
    struct Source {
        const std::uint32_t* pixels = nullptr;
        int width = 0, height = 0, pitch = 0;
        std::uint64_t id = 0;
    };
    // What to stretch: the source rectangle (inside the source), the size to stretch it to, and
    // whether the result is mirrored left-right or top-bottom.
    struct Request {
        int x = 0, y = 0, w = 0, h = 0;
        int width = 0, height = 0;
        bool flipX = false, flipY = false;
    };
    enum RunKind : std::uint8_t { Transparent, Opaque, Translucent };
    // A run of a row; rows are under 65536 pixels (what is kept is at most 4096 a side, and a
    // window never wider than the target).
    struct Run {
        std::uint16_t start, length;
        RunKind kind;
    };
    // The part of the whole stretch that is made: output pixels [x, x + width) x [y, y + height)
    // of the request's width x height.
    struct Window {
        int x = 0, y = 0, width = 0, height = 0;
    };
    struct Stretched {
        Window window;  // where these pixels lie in the whole stretch
        int width = 0, height = 0;
        // width x height pixels (made without clearing them first: every one is written).
        std::unique_ptr<std::uint32_t[]> pixels;
        // The runs of each row, in order; row y's are runs[rowStart[y]] .. runs[rowStart[y + 1] - 1].
        std::vector<Run> runs;
        std::vector<std::uint32_t> rowStart;
        std::uint64_t lastUsed = 0;
        std::size_t bytes() const;
    };

    // Frames a stretch is kept after the frame it was last drawn in (while the memory bound
    // holds). An animation played by many nodes a few frames apart, as explosions set off in a
    // chain are, draws the same sizes again a few frames later.
    static constexpr std::uint64_t kKeptFrames = 8;

    // The stretched picture, made now if it is not kept; valid until the next call.
    const Stretched& get(const Source& source, const Request& request);
    // The stretched picture tinted, premultiplied and ready to go over any target: each pixel's
    // colour channels are what the tinted pixel adds, c' = (c t / 255) a / 255 (each division
    // rounded down), its alpha the tinted alpha a = alpha t_a / 255, and the runs are those of
    // a. Drawn as c' + target (255 - a) / 255 it gives the tinted blend's pixels. Made the second
    // time the same stretch is asked for with the same tint, not the first: a tint seen once (a
    // fade) may never come again. Null until then; valid until the next call.
    const Stretched* getTinted(const Source& source, const Request& request, const pixel::Tint& tint);
    // Starts a frame: pictures not drawn in the last kKeptFrames frames are dropped.
    void beginFrame();
    // Stretches the window's part of the request without keeping it (get keeps the whole).
    static void stretch(const Source& source, const Request& request, const Window& window, Stretched& into);
    // Stretches kept, untinted and tinted.
    std::size_t size() const { return m_entries.size(); }
    std::size_t tintedSize() const { return m_tinted.size(); }

private:
    struct Key {
        std::uint64_t id;
        int x, y, w, h, width, height;
        bool flipX, flipY;
        bool operator==(const Key& other) const;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    struct TintedKey {
        Key key;
        std::uint32_t tint;  // r, g, b, a from the high byte down
        bool operator==(const TintedKey& other) const { return key == other.key && tint == other.tint; }
    };
    struct TintedKeyHash {
        std::size_t operator()(const TintedKey& key) const;
    };
    static Key keyOf(const Source& source, const Request& request);
    // Drops the entries not drawn since the frame `keepFrom`.
    template <class Map>
    void dropOlder(Map& entries, std::uint64_t keepFrom);

    std::unordered_map<Key, Stretched, KeyHash> m_entries;
    // Tinted stretches; one without pixels marks a tint asked for once.
    std::unordered_map<TintedKey, Stretched, TintedKeyHash> m_tinted;
    std::uint64_t m_frame = 0;
    std::size_t m_bytes = 0;
};

} // namespace eng
