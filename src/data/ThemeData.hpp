#pragma once

#include "data/ThemeType.hpp"

// One row of the theme table: a block theme and its price in coins.
struct ThemeData {
    ThemeType type = 0;
    float price = 0.0f;
};
