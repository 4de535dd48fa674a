#pragma once

#include <cstdint>

// The snapshot of a game in progress, as kept in "GameData.dat". cells[x * 10 + y] is the kind
// of the cube on column x, row y (-1 or 0 for an empty cell); trayType/trayKind describe the
// three tray slots (a type below 1 is an empty slot). A value-initialised record is an empty
// board with an empty tray.
struct GameData {
    static constexpr int kColumns = 10;
    static constexpr int kRows = 10;
    static constexpr int kTraySlots = 3;

    std::int32_t score = 0;
    std::int32_t cells[kColumns * kRows] = {};
    std::int32_t trayType[kTraySlots] = {};
    std::int32_t trayKind[kTraySlots] = {};
};
