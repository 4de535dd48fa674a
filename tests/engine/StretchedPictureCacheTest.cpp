// The cache of stretched pictures keeps one stretch per picture, source rectangle, size and
// mirroring: a request that differs in any of them is stretched afresh, never served the
// stretch kept for another.
#include "engine/render/StretchedPictureCache.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Cache = eng::StretchedPictureCache;

std::vector<std::uint32_t> pixelsOf(const Cache::Stretched& stretched)
{
    const auto count = static_cast<std::size_t>(stretched.width) * static_cast<std::size_t>(stretched.height);
    return std::vector<std::uint32_t>(stretched.pixels.get(), stretched.pixels.get() + count);
}

TEST(StretchedPictureCacheTest, ARequestThatDiffersInAnyFieldIsStretchedAfresh)
{
    // 4 x 4 opaque pixels, each row and each column of its own colour, so that a stretch of
    // another size, part or mirroring has other pixels.
    std::vector<std::uint32_t> pixels;
    for (std::uint32_t y = 0; y < 4; ++y) {
        for (std::uint32_t x = 0; x < 4; ++x) pixels.push_back(0xff000000u | (x * 0x40u) << 16 | (y * 0x40u) << 8 | 0x20u);
    }
    const Cache::Source source{pixels.data(), 4, 4, 4, 7};
    const Cache::Request kept{0, 0, 4, 4, 8, 8, false, false};
    struct Case {
        const char* what;
        Cache::Request request;
    };
    const std::vector<Case> cases = {
        {"another height", {0, 0, 4, 4, 8, 12, false, false}},
        {"mirrored top to bottom", {0, 0, 4, 4, 8, 8, false, true}},
        {"another width", {0, 0, 4, 4, 12, 8, false, false}},
        {"mirrored left to right", {0, 0, 4, 4, 8, 8, true, false}},
        {"another part of the picture", {1, 1, 3, 3, 8, 8, false, false}},
    };
    for (const Case& c : cases) {
        Cache cache;
        const std::vector<std::uint32_t> first = pixelsOf(cache.get(source, kept));
        const Cache::Stretched& got = cache.get(source, c.request);
        Cache::Stretched fresh;
        Cache::stretch(source, c.request, Cache::Window{0, 0, c.request.width, c.request.height}, fresh);
        EXPECT_EQ(cache.size(), 2u) << c.what;
        EXPECT_EQ(got.width, c.request.width) << c.what;
        EXPECT_EQ(got.height, c.request.height) << c.what;
        EXPECT_EQ(pixelsOf(got), pixelsOf(fresh)) << c.what;
        EXPECT_NE(pixelsOf(got), first) << c.what << ": the case must show other pixels than the kept stretch";
    }

    // The same request again is the kept stretch.
    Cache cache;
    const std::vector<std::uint32_t> first = pixelsOf(cache.get(source, kept));
    EXPECT_EQ(pixelsOf(cache.get(source, kept)), first);
    EXPECT_EQ(cache.size(), 1u);
}

} // namespace
