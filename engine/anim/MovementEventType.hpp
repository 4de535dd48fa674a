#pragma once

namespace eng {

// What a movement of an armature tells its listener.
enum class MovementEventType {
    // The movement has begun to advance (the first frame after `play`).
    START,
    // A one-shot movement reached its end; it stays on its last frame.
    COMPLETE,
    // A looping movement finished one period and starts the next.
    LOOP_COMPLETE,
};

} // namespace eng
