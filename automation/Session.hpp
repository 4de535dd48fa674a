#pragma once

#include "automation/Options.hpp"
#include "engine/base/Geometry.hpp"
#include "engine/base/RecentList.hpp"
#include "engine/events/EventDispatcher.hpp"
#include "engine/platform/AppLoop.hpp"

#include <memory>
#include <string>
#include <vector>

class DesktopHostActivity;

// One run of the game as the desktop program drives it: the run of every build of the game
// (eng::AppLoop: the launch options, the window's events, the frames) with the desktop's
// stand-in host, the debug log's history and the program's own options. Scripts, the built-in
// player and the window's input all go through it.
class Session {
public:
    static constexpr double kFrameSeconds = eng::AppLoop::kFrameSeconds;
    // How long a dump and a screenshot wait for the saves still under way (a writer waits at
    // most a couple of seconds for another process's lock).
    static constexpr double kSaveWaitSeconds = 30.0;

    explicit Session(Options options);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Prepares the engine and launches the game; false with a message when it cannot.
    bool launch(std::string& error);
    // One frame: the game's tick (unless the frame loop is stopped) and, when frames are
    // drawn, a render.
    void frame() { m_loop->frame(); }
    // The window's pending events into the game; false once the window was closed (the game
    // has then been sent to the background).
    bool pumpEvents() { return m_loop->pumpEvents(); }
    // The run's events, frames and, in a window, their pace.
    eng::AppLoop& loop() { return *m_loop; }
    // Game seconds since launch (every frame counts, also while the loop is stopped).
    double time() const { return m_loop->time(); }
    std::uint64_t frames() const { return m_loop->frames(); }
    // The seed the shared generator was given at launch (--seed, or one from the random device).
    std::uint32_t seed() const { return m_loop->seed(); }

    // Input, in design points of the visible window.
    void touch(eng::EventDispatcher::TouchPhase phase, const eng::Vec2& point, int id = 0);
    void key(eng::KeyCode key, bool pressed);
    void appBackground();
    void appForeground();
    // The desktop host's answer to "is a rewarded video ready" from now on.
    void setVideoReady(bool ready);
    // The host reports a finished video (the exported entry point).
    void videoCompleted();

    bool writeDump(const std::string& path, std::string& error) const;
    bool writeScreenshot(const std::string& path, std::string& error);

    const Options& options() const { return m_options; }
    // The debug log's lines since launch: the most recent eng::RecentList::kDefaultCapacity.
    const std::vector<std::string>& logLines() const { return m_log.entries(); }
    // How many log lines have been let go from the front of logLines().
    std::size_t droppedLogLines() const { return m_log.dropped(); }
    // The first content file the game named but that is missing ("" when none).
    const std::string& missingContent() const { return m_loop->missingContent(); }

private:
    Options m_options;
    std::unique_ptr<DesktopHostActivity> m_host;
    eng::RecentList<std::string> m_log;
    int m_logListener = 0;
    std::unique_ptr<eng::AppLoop> m_loop;
};
