#include "data/CEncrpyDecrpyMgr.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every byte value at every offset class: the shift repeats every 255 bytes while the bytes
// repeat every 256, so long buffers meet each (byte, shift) pair.
std::vector<unsigned char> sample(std::size_t length)
{
    std::vector<unsigned char> bytes(length);
    for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<unsigned char>(i * 7 + i / 256);
    return bytes;
}

TEST(CipherTest, DecipherUndoesEncipherForOddEvenAndLongBuffers)
{
    for (std::size_t length : {1u, 2u, 17u, 254u, 255u, 256u, 257u, 1000u, 65537u}) {
        SCOPED_TRACE(length);
        const std::vector<unsigned char> original = sample(length);
        std::vector<unsigned char> bytes = original;
        EXPECT_EQ(CEncrpyDecrpyMgr::EncrpyData(bytes.data(), bytes.size()), bytes.data());
        EXPECT_NE(bytes, original);
        EXPECT_EQ(CEncrpyDecrpyMgr::DecrpyData(bytes.data(), bytes.size()), bytes.data());
        EXPECT_EQ(bytes, original);
    }
}

} // namespace
