#pragma once

#include "SoundBuffer.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace contentgen {

// What each of the game's sounds is made of. Every recipe is deterministic: the same code
// renders the same samples. Static operations only; each call returns a new buffer that the
// caller owns.
class SoundRecipes {
public:
    // One effect: its file name under the content's "sounds" folder and the function that
    // renders it.
    struct Effect {
        const char* file;
        SoundBuffer (*render)();
    };

    // The 26 effects of the game's sound table (clicks, drops, dialogs, rewards, ...).
    static const std::vector<Effect>& effects();

    // The theme names of the line-clear sounds, in the game's theme order (1 fruit ... 5 doodle).
    static const std::vector<std::string>& clearThemes();
    // The line-clear sound of theme `theme` (an index into clearThemes()) for `lines` lines
    // cleared at once (1..20); richer, longer and higher-ending as `lines` grows. Empty for a
    // theme or count outside those.
    static SoundBuffer clear(std::size_t theme, int lines);

    // The background music: both channels exactly one loop long and periodic, so that the end
    // runs straight on into the start.
    static void music(SoundBuffer& left, SoundBuffer& right);

    // The last steps every effect goes through: a touch of room (`wet` 0 for none, its tail
    // `tail` seconds), the peak set to `peak`, edge fades, and a little silence before and
    // after so the first and last decoded samples are quiet.
    static SoundBuffer finishEffect(SoundBuffer sound, float peak, float wet = 0.0f, double room = 0.3,
                                    double tail = 0.0);
};

} // namespace contentgen
