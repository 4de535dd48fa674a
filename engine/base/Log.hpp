#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace eng {

// The debug log: lines go to standard error (unless muted) and to every listener, in order.
class Log {
public:
    using Listener = std::function<void(const std::string& line)>;

    // Writes one line (printf-style format).
    static void write(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // Writes one line as given.
    static void line(const std::string& text);

    // Adds a listener; returns an id for removeListener.
    static int addListener(Listener listener);
    static void removeListener(int id);

    // Stops (or restores) the copy on standard error; listeners still hear every line.
    static void setEchoToStderr(bool echo);
};

} // namespace eng
