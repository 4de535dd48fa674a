#pragma once

#include "data/PropType.hpp"

// One row of the shop table. Kind 0 is a coin pack (id 0 the free rewarded-video row, 1 and
// up the packs sold for money, `price` then being a money amount); any other kind is priced
// in coins.
struct StoreData {
    PropType kind = 0;
    int id = 0;
    int count = 0;
    int bonus = 0;
    float price = 0.0f;
};
