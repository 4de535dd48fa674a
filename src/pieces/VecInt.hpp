#pragma once

#include <cstdint>

// A board cell (column x 0..9 from the left, row y 0..9 from the bottom), or a cube's column
// and row inside its piece. (-1, -1) is no cell.
struct VecInt {
    std::int32_t x = 0;
    std::int32_t y = 0;

    bool operator==(const VecInt& other) const { return x == other.x && y == other.y; }
    bool operator!=(const VecInt& other) const { return !(*this == other); }
};
