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
    const std::uint32_t pixels[2] = {0x80123456u, 0x00fedcbau};
    std::uint32_t stored[2] = {};
    eng::pixel::storeTwoOpaque(stored, eng::pixel::loadTwo(pixels));
    EXPECT_EQ(stored[0], 0xff123456u);
    EXPECT_EQ(stored[1], 0xfffedcbau);
}

} // namespace
