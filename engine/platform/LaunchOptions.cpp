/*
 * Reads one command-line option at a time into a LaunchOptions. takeOption compares argv[i] with
 * the names it knows, fetches any value through takeValue or takePath, which move i onto it, and
 * runs numbers through the two parsers. A bad value leaves a message in error and the numeric
 * fields as they were. An unknown name touches neither i nor error, so the caller can still
 * interpret the argument itself.
 */
#include "engine/platform/LaunchOptions.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace eng {

// The clock of --now reaches the local date through the C library's time.
static_assert(sizeof(std::time_t) >= sizeof(std::int64_t), "--now takes 64-bit seconds");

bool parseInteger(const std::string& text, long long low, long long high, long long& out)
{
    // With no text strtoll would stop at once on the terminator and return 0, so an empty value
    // would pass wherever 0 is in range.
    if (text.empty()) return false;
    // strtoll sets errno on overflow but never clears it, so a stale error would reject a good
    // number.
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < low || value > high) return false;
    out = value;
    return true;
}

bool parseNonNegative(const std::string& text, double& out)
{
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // strtod also reads "inf" and "nan" without an error, and nan would slip past the sign check,
    // since nan < 0 is false.
    if (errno != 0 || *end != '\0' || !std::isfinite(value) || value < 0) return false;
    out = value;
    return true;
}

bool takeValue(int argc, const char* const* argv, int& i, std::string& out, std::string& error)
{
    if (i + 1 >= argc) {
        error = std::string(argv[i]) + " needs a value";
        return false;
    }
    // i ends on the value, even one that starts with dashes: "--content --headless" takes
    // "--headless" as the folder.
    ++i;
    out = argv[i];
    return true;
}

bool takePath(int argc, const char* const* argv, int& i, std::string& out, std::string& error)
{
    // Copied first, because takeValue moves i and argv[i] would then be the value, not the
    // option's name.
    const std::string option = argv[i];
    if (!takeValue(argc, argv, i, out, error)) return false;
    if (out.empty()) {
        error = option + " needs a path, not an empty one";
        return false;
    }
    return true;
}

LaunchOptions::Taken LaunchOptions::takeOption(int argc, const char* const* argv, int& i, LaunchOptions& options,
                                               std::string& error)
{
    const std::string option = argv[i];
    auto value = [&](std::string& out) { return takeValue(argc, argv, i, out, error); };
    auto path = [&](std::string& out) { return takePath(argc, argv, i, out, error); };
    auto result = [](bool ok) { return ok ? Taken::Taken : Taken::Bad; };
    std::string text;
    if (option == "--headless") {
        options.headless = true;
        return Taken::Taken;
    }
    if (option == "--content") return result(path(options.contentDir));
    if (option == "--writable-dir") return result(path(options.writableDir));
    if (option == "--seed") {
        long long n = 0;
        if (!value(text)) return Taken::Bad;
        if (!parseInteger(text, 0, 4294967295LL, n)) {
            error = "--seed needs an integer from 0 to 4294967295, not \"" + text + "\"";
            return Taken::Bad;
        }
        options.seed = static_cast<std::uint32_t>(n);
        return Taken::Taken;
    }
    if (option == "--now") {
        long long n = 0;
        if (!value(text)) return Taken::Bad;
        if (!parseInteger(text, kEarliestNow, kLatestNow, n)) {
            error = "--now needs whole seconds since the epoch from " + std::to_string(kEarliestNow) + " to " +
                    std::to_string(kLatestNow) + " (the years 1 to 9999), not \"" + text + "\"";
            return Taken::Bad;
        }
        options.now = n;
        return Taken::Taken;
    }
    if (option == "--frame") {
        if (!value(text)) return Taken::Bad;
        std::size_t x = text.find('x');
        long long w = 0, h = 0;
        // "1280x720" splits at the first x into 1280 and 720. "800x" fails on its empty second
        // half, "800x600x2" on the x left in "600x2". The sizes stay in locals until both have
        // passed.
        if (x == std::string::npos || !parseInteger(text.substr(0, x), 16, 8192, w) ||
            !parseInteger(text.substr(x + 1), 16, 8192, h)) {
            error = "--frame needs WIDTHxHEIGHT in pixels (16 to 8192 each), not \"" + text + "\"";
            return Taken::Bad;
        }
        options.frameWidth = static_cast<int>(w);
        options.frameHeight = static_cast<int>(h);
        return Taken::Taken;
    }
    if (option == "--seconds") {
        double s = 0;
        if (!value(text)) return Taken::Bad;
        if (!parseNonNegative(text, s) || s > kMaxSeconds) {
            error = "--seconds needs a number of seconds from 0 to " + std::to_string(static_cast<long>(kMaxSeconds)) +
                    ", not \"" + text + "\"";
            return Taken::Bad;
        }
        options.seconds = s;
        return Taken::Taken;
    }
    return Taken::NotMine;
}

} // namespace eng
