#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace eng {

// The loader thread of the process: content is read, parsed and decoded there, off the game
// thread, one job after another in the order they were posted. A job touches only what it was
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

    // Runs `job` on the loader thread after every job posted before it. Safe from any thread.
    void post(std::function<void()> job);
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
    std::deque<std::function<void()>> m_jobs;
    bool m_busy = false;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace eng
