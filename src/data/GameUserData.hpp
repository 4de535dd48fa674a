#pragma once

#include <vector>

// The player profile as kept in "UserData.dat". The counters never go below 0. `themes`
// lists the bought themes in the order they were bought; theme 1 belongs to every player and
// is never listed.
struct GameUserData {
    bool isNew = true;
    int coinNum = 0;
    int refreshNum = 0;
    int bombNum = 0;
    int switchNum = 0;
    std::vector<int> themes;
};
