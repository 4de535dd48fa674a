#pragma once

#include <vector>

// One piece shape from the shape table. `data` holds x_cnt * y_cnt cells, row after row from
// the bottom row up: the cell of column c and row r is data[r * x_cnt + c], non-zero for a cube.
struct GroupData {
    int type = 0;
    int x_cnt = 0;
    int y_cnt = 0;
    std::vector<int> data;
};
