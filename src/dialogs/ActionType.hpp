#pragma once

// How a dialog's content node enters and leaves the screen. Every dialog slides; the
// self-closing notice fades.
enum ActionType {
    // In from the left with a slight overshoot (sound 24), out to the right after a slight
    // wind-up (sound 25).
    ACTION_SLIDE = 0,
    // Up 50 points while fading in, up 50 more while fading out; silent.
    ACTION_FADE = 1,
};
