#pragma once

#include <json/json.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

class Session;

// Runs the steps of a script (AUTOMATION.md) on a session, frame by frame. Each step becomes,
// when it starts, a list of operations: things done at once and frames to advance.
class ScriptRunner {
public:
    enum class Status { Running, Finished, BadScript, TimedOut, Failed };

    // Reads and checks a whole script; false with a message naming the bad step.
    bool load(const std::string& file, std::string& error);
    // The same from JSON text (tests).
    bool loadText(const std::string& text, std::string& error);

    // Does what is due before the next frame. Running: advance one frame, then call again.
    Status beforeFrame(Session& session);
    // Why the script stopped (BadScript, TimedOut, Failed).
    const std::string& error() const { return m_error; }

private:
    struct Op {
        enum class Kind { Do, Frame, WaitFor };
        Kind kind;
        std::function<bool(Session&, std::string& error)> action;  // Do: false stops the script
        std::string waitClass;
        int timeoutFrames = 0;
    };
    bool check(const Json::Value& step, std::size_t index, std::string& error) const;
    bool expand(const Json::Value& step, Session& session, std::string& error);
    void addFrames(int frames);
    void addDo(std::function<bool(Session&, std::string&)> action);
    void addDrag(double fromX, double fromY, double toX, double toY, double hold, double seconds);

    std::vector<Json::Value> m_steps;
    std::size_t m_next = 0;
    std::deque<Op> m_ops;
    int m_waitedFrames = 0;
    std::string m_error;
};
