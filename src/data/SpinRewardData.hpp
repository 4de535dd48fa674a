#pragma once

#include "data/PropType.hpp"

#include <string>

// One slot of the lucky-spin wheel. `icon` is a picture name under "asset/"; `weight` is the
// slot's chance in percent (the eight slots add up to 100).
struct SpinRewardData {
    int slot = 0;
    PropType kind = 0;
    std::string icon;
    int count = 0;
    int weight = 0;
};
