#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace eng {

// The loader thread of the process: content is read, parsed and decoded there, off the game
// thread, one job after another in the order they were posted, what is waited for first. A job touches only what it was
// given (copies, or state shared under its own lock); what it produced reaches the game thread
// through Director::runOnGameThread or a state the game thread polls.
//
// The thread starts with the first job and is joined when the process exits; jobs still queued
// then are dropped.
class BackgroundLoader {
public:
    static BackgroundLoader& getInstance();
    BackgroundLoader(const BackgroundLoader&) = delete;
    BackgroundLoader& operator=(const BackgroundLoader&) = delete;

    // What a job is for: content a caller waits for (an animation file a scene moves on with)
    // runs before work done ahead of need (pictures decoded before they are drawn).
    enum class Priority { Waited, Ahead };

    // Runs `job` on the loader thread after every job of its priority posted before it, and
    // before any Ahead job when it is Waited. Safe from any thread.
    void post(std::function<void()> job, Priority priority = Priority::Waited);
    // Blocks until every job posted so far has run (headless runs, tests, benchmarks).
    void waitUntilIdle();

private:
    BackgroundLoader() = default;
    ~BackgroundLoader();
    void run();
    void stop();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_waited;
    std::deque<std::function<void()>> m_ahead;
    bool m_busy = false;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace eng
