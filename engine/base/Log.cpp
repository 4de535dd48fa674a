/*
 * Sends each log line to standard error and to the registered listeners. All state sits in one
 * function-local object guarded by a mutex, so lines may be written and listeners changed from
 * several threads.
 */
#include "engine/base/Log.hpp"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace eng {

namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextId = 1;
    bool echo = true;
};

LogState& state()
{
    static LogState s;
    return s;
}

} // namespace

void Log::write(const char* format, ...)
{
    // A formatted line longer than 4095 characters is cut off here; line() itself has no such
    // limit.
    char buffer[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    line(buffer);
}

void Log::line(const std::string& text)
{
    // The listeners are copied under the lock and called after it is released, so a listener may
    // itself log or add and remove listeners without deadlocking on the mutex.
    std::vector<Listener> listeners;
    bool echo;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        for (auto& entry : state().listeners) listeners.push_back(entry.second);
        echo = state().echo;
    }
    if (echo) std::fprintf(stderr, "%s\n", text.c_str());
    for (auto& listener : listeners) listener(text);
}

int Log::addListener(Listener listener)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    int id = state().nextId++;
    state().listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::removeListener(int id)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    auto& listeners = state().listeners;
    for (auto it = listeners.begin(); it != listeners.end(); ++it) {
        if (it->first == id) {
            listeners.erase(it);
            return;
        }
    }
}

void Log::setEchoToStderr(bool echo)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().echo = echo;
}

} // namespace eng
