#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Node;

// Timed callbacks of nodes: every frame, at an interval, or once after a delay. A callback
// runs, and its time passes, only while its node is in the running scene and not paused (a
// null node means always). Callbacks
// scheduled during a frame start counting with the next frame. The scheduler does not keep
// nodes alive; a destroyed node takes its callbacks with it.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned int REPEAT_FOREVER = ~0u;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs `callback(elapsed)` every `interval` seconds (every frame when 0), `repeat` + 1 times
    // (or forever), the first time after `delay` + `interval`. Replaces a callback with the
    // same target and key.
    void schedule(Callback callback, Node* target, float interval, unsigned int repeat, float delay,
                  const std::string& key);
    void unschedule(const std::string& key, const Node* target);
    bool isScheduled(const std::string& key, const Node* target) const;
    void unscheduleAllForTarget(const Node* target);
    void unscheduleAll();
    std::size_t count() const;

    // Advances every timer by dt seconds and runs those that are due, in the order scheduled.
    void update(float dt);

private:
    struct Timer {
        Callback callback;
        Node* target;
        std::string key;
        float interval;
        float delay;
        unsigned int repeat;
        unsigned int runs;
        float elapsed;
        bool delayDone;
        bool removed;
    };
    void compact();

    std::vector<Timer> m_timers;
    bool m_updating = false;
};

} // namespace eng
