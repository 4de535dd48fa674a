#pragma once

#include <cstddef>
#include <utility>
#include <vector>

// One piece shape from the shape table. `data` holds x_cnt * y_cnt cells, row after row from
// the bottom row up: the cell of column c and row r is data[r * x_cnt + c], non-zero for a cube.
struct GroupData {
    int type = 0;
    int x_cnt = 0;
    int y_cnt = 0;
    std::vector<int> data;

    // The cells of the shape's cubes as (column, row), in the order of `data`; cells that
    // `data` is too short to hold have no cube.
    std::vector<std::pair<int, int>> cubeCells() const
    {
        std::vector<std::pair<int, int>> cells;
        for (int r = 0; r < y_cnt; ++r) {
            for (int c = 0; c < x_cnt; ++c) {
                const int cell = r * x_cnt + c;
                const auto at = static_cast<std::size_t>(cell);
                if (at < data.size() && data[at] != 0) cells.emplace_back(c, r);
            }
        }
        return cells;
    }
};
