#pragma once

// One interval of the lucky-spin draw: a drawn value v selects `slot` when low <= v <= high.
// A slot of weight 0 has an empty interval (high = low - 1) and is never drawn.
struct ItemProbabilityRange {
    int slot = 0;
    int low = 0;
    int high = 0;
};
