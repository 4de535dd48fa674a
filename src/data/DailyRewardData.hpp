#pragma once

#include "data/PropType.hpp"

#include <string>

// One day of the seven-day sign-in calendar. `icon` is a picture name under "asset/".
struct DailyRewardData {
    int day = 0;
    PropType kind = 0;
    std::string icon;
    int count = 0;
};
