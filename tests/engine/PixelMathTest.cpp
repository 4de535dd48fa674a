// The vector pixel arithmetic against the plain integer arithmetic it stands for: the blends'
// division by 255 takes a different form on each CPU and must give the exact quotient of every
// product of two channels.
#include "engine/render/PixelMath.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace {

using eng::pixel::Lanes;

TEST(PixelMathTest, LanesDivideEveryProductOfTwoChannelsBy255Exactly)
{
    int wrong = 0;
    // 65025 still fits a 16-bit lane. The last step starts at x = 65024, so its lanes are 65024,
    // 65025 and then 65025 again, held there by min.
    constexpr std::uint32_t kLargest = 255 * 255;
    for (std::uint32_t x = 0; x <= kLargest; x += 8) {
        Lanes lanes;
        for (std::uint32_t i = 0; i < 8; ++i) lanes[i] = static_cast<std::uint16_t>(std::min(x + i, kLargest));
        const Lanes quotient = eng::pixel::div255(lanes);
        for (std::uint32_t i = 0; i < 8; ++i) {
            if (quotient[i] != std::min(x + i, kLargest) / 255) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(PixelMathTest, TwoPixelsGoBackOpaqueAsTheyCame)
{
    // Alphas of 128 and 0: the colours must survive even under zero alpha, so loading may not
    // multiply them by it, and each pixel must return to its own place.
    const std::uint32_t pixels[2] = {0x80123456u, 0x00fedcbau};
    std::uint32_t stored[2] = {};
    eng::pixel::storeTwoOpaque(stored, eng::pixel::loadTwo(pixels));
    EXPECT_EQ(stored[0], 0xff123456u);
    EXPECT_EQ(stored[1], 0xfffedcbau);
}

TEST(PixelMathTest, TwoPixelBlendsAreTheOnePixelBlends)
{
    // Every kind of pixel: fully transparent, opaque and in between, under every kind of tint;
    // a tinted copy made premultiplied blends to the tinted blend's pixel.
    std::uint32_t state = 12345;
    // A linear congruential generator that wraps at 32 bits from a fixed start, so a failure comes
    // back on the next run.
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state;
    };
    const std::uint32_t alphas[] = {0, 1, 2, 127, 128, 254, 255};
    int wrong = 0;
    for (int i = 0; i < 20000; ++i) {
        // Odd rounds take the source alpha from the list above, even ones a random byte; the
        // tint's alpha comes from the list unless i divides by 3. So rounds 1 and 5 have both from
        // the list and round 0 neither.
        const std::uint32_t source = (next() & 0x00ffffffu) | (i % 2 ? alphas[next() % 7] : next() >> 24) << 24;
        const std::uint32_t target = next() | 0xff000000u;
        const std::uint32_t t = next();
        const eng::pixel::Tint tint{t >> 24, (t >> 16) & 255, (t >> 8) & 255, i % 3 ? alphas[next() % 7] : t & 255};
        // Blue, green, red, alpha, once for each pixel: the order of the bytes in a 0xAARRGGBB
        // pixel from the lowest up.
        const Lanes tintLanes = {static_cast<std::uint16_t>(tint.b), static_cast<std::uint16_t>(tint.g),
                                 static_cast<std::uint16_t>(tint.r), static_cast<std::uint16_t>(tint.a),
                                 static_cast<std::uint16_t>(tint.b), static_cast<std::uint16_t>(tint.g),
                                 static_cast<std::uint16_t>(tint.r), static_cast<std::uint16_t>(tint.a)};
        // The vector path stores alpha 255, so the one-pixel result gets it too before they are
        // compared.
        const std::uint32_t expected = eng::pixel::blendTinted(source, tint, target) | 0xff000000u;
        std::uint32_t two[2] = {};
        eng::pixel::storeTwoOpaque(two, eng::pixel::blendTinted(eng::pixel::lanesOfTwo(source, source), tintLanes,
                                                                eng::pixel::lanesOfTwo(target, target)));
        if (two[0] != expected || two[1] != expected) ++wrong;
        const std::uint32_t copy = eng::pixel::premultiplied(source, tint);
        eng::pixel::storeTwoOpaque(two, eng::pixel::blendPremultiplied(eng::pixel::lanesOfTwo(copy, copy),
                                                                       eng::pixel::lanesOfTwo(target, target)));
        if (two[0] != expected || two[1] != expected) ++wrong;
        const std::uint32_t a = eng::pixel::alpha(source);
        // This form is compared for alphas 1 to 254 only. blendShifted's result has no alpha
        // forced on it here, so it must come out opaque by itself over an opaque target.
        if (a != 0 && a != 255) {
            eng::pixel::storeTwoOpaque(two, eng::pixel::blendShiftedTranslucent(eng::pixel::lanesOfTwo(source, source),
                                                                                eng::pixel::lanesOfTwo(target, target)));
            if (two[0] != eng::pixel::blendShifted(source, target)) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
}

} // namespace
