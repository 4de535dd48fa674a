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
        m_waited.clear();
        m_ahead.clear();
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void BackgroundLoader::post(std::function<void()> job, Priority priority)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopping) return;
    (priority == Priority::Waited ? m_waited : m_ahead).push_back(std::move(job));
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
        m_wake.wait(lock, [this] { return m_stopping || !m_waited.empty() || !m_ahead.empty(); });
        if (m_stopping) break;
        std::deque<std::function<void()>>& queue = m_waited.empty() ? m_ahead : m_waited;
        std::function<void()> job = std::move(queue.front());
        queue.pop_front();
        m_busy = true;
        lock.unlock();
        job();
        // What the job captured goes with it, off the lock.
        job = nullptr;
        lock.lock();
        m_busy = false;
        if (m_waited.empty() && m_ahead.empty()) m_idle.notify_all();
    }
    m_busy = false;
    m_idle.notify_all();
}

void BackgroundLoader::waitUntilIdle()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return (m_waited.empty() && m_ahead.empty() && !m_busy) || m_stopping; });
}

} // namespace eng
