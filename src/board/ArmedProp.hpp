#pragma once

// What the next touch on the board is for while a prop waits to be used: nothing (a touch picks
// up a piece), the bomb (a touch picks the kind to blow up) or the switch (a touch picks the
// piece to change). The values are the state dump's "armed_prop".
enum class ArmedProp { NONE = 0, BOMB = 1, SWITCH = 2 };
