#pragma once

#include "engine/base/Geometry.hpp"
#include "engine/platform/LaunchOptions.hpp"

#include <json/json.h>

#include <cstdint>

#include <deque>
#include <functional>
#include <string>
#include <vector>

class Session;

// Runs the steps of a script (docs/glintwork.md) on a session, frame by frame. Each step becomes,
// when it starts, a list of operations: things done at once and frames to advance.
class ScriptRunner {
public:
    // The longest duration a step may ask for (wait, wait_for's timeout, a drag's hold and
    // seconds): one day of game time, 5,184,000 frames, the same bound as a run's --seconds.
    static constexpr double kMaxSeconds = eng::LaunchOptions::kMaxSeconds;
    // The deepest nesting of arrays and objects a script may have (its steps need four).
    static constexpr int kMaxDepth = 64;

    enum class Status { Running, Finished, BadScript, TimedOut, Failed };

    // The verbs a step may have, as scripts spell them.
    static std::vector<std::string> verbs();

    // Reads and checks a whole script; false with a message naming the bad step.
    bool load(const std::string& file, std::string& error);
    // The same from JSON text (tests).
    bool loadText(const std::string& text, std::string& error);

    // Does what is due before the next frame. Running: advance one frame, then call again.
    Status beforeFrame(Session& session);
    // Why the script stopped (BadScript, TimedOut, Failed).
    const std::string& error() const { return m_error; }

private:
    // One operation of a step. Frames are counted down as they run, never queued one by one,
    // so a long wait costs no memory.
    struct Op {
        enum class Kind { Do, Frames, Moves, WaitFor };
        Kind kind = Kind::Do;
        std::function<bool(Session&, std::string& error)> action;  // Do: false stops the script
        std::int64_t frames = 0;  // Frames: left to advance; Moves: moves in all; WaitFor: timeout
        std::int64_t done = 0;    // Moves: made so far
        eng::Vec2 from, to;       // Moves: one touch move a frame along this line, ending at `to`
        std::string waitClass;    // WaitFor
    };
    bool check(const Json::Value& step, std::size_t index, std::string& error) const;
    bool expand(const Json::Value& step, Session& session, std::string& error);
    void addFrames(std::int64_t frames);
    void addDo(std::function<bool(Session&, std::string&)> action);
    void addDrag(double fromX, double fromY, double toX, double toY, double hold, double seconds);

    std::vector<Json::Value> m_steps;
    std::size_t m_next = 0;
    std::deque<Op> m_ops;
    std::int64_t m_waitedFrames = 0;
    std::string m_error;
};
