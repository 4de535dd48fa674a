#include "engine/base/BackgroundLoader.hpp"

#include <SDL_thread.h>

namespace eng {

BackgroundLoader& BackgroundLoader::getInstance()
{
    // Never destroyed: objects released during static destruction may still post or wait. Only
    // the thread is stopped at exit, before the rest of the process goes away under it.
    static BackgroundLoader* loader = new BackgroundLoader();
    struct StopAtExit {
        ~StopAtExit() { loader->stop(); }
    };
    static StopAtExit stopAtExit;
    return *loader;
}

BackgroundLoader::~BackgroundLoader() { stop(); }

void BackgroundLoader::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void BackgroundLoader::post(std::function<void()> job)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopping) return;
    m_jobs.push_back(std::move(job));
    if (!m_thread.joinable()) {
        m_thread = std::thread([this] {
            run();
            // Jobs read through SDL's file streams; SDL keeps per-thread data (its error text)
            // that a thread it did not start must give back itself.
            SDL_TLSCleanup();
        });
    }
    m_wake.notify_one();
}

void BackgroundLoader::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        if (m_stopping) break;
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_busy = true;
        lock.unlock();
        job();
        // What the job captured goes with it, off the lock.
        job = nullptr;
        lock.lock();
        m_busy = false;
        if (m_jobs.empty()) m_idle.notify_all();
    }
    m_busy = false;
    m_idle.notify_all();
}

void BackgroundLoader::waitUntilIdle()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return (m_jobs.empty() && !m_busy) || m_stopping; });
}

} // namespace eng
