#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace eng {

// The options every build of the game takes at launch, the desktop program's command line and the
// phone library's launch entry alike, spelt the same in both.
struct LaunchOptions {
    std::string contentDir;                 // --content: the content root
    std::string writableDir;                // --writable-dir: where the save files live
    std::optional<std::uint32_t> seed;      // --seed: seeds the shared generator
    std::optional<std::int64_t> now;        // --now: wall clock at launch, seconds since the epoch
    std::optional<int> frameWidth;          // --frame WxH
    std::optional<int> frameHeight;
    bool headless = false;                  // --headless
    std::optional<double> seconds;          // --seconds: game seconds after which the run ends

    // The longest run --seconds asks for (a day): no value asks for a run that never ends
    // (1e308 seconds) or a frame count past what the frame loop counts in.
    static constexpr double kMaxSeconds = 86400.0;
    // The clock --now may start from: whole seconds of the years 1 to 9999 (UTC), 64-bit, so
    // 2038 and later launch like any other day. Every second of them has a local date the C
    // library converts both ways, and the wall clock counts fractions of a second on it.
    static constexpr std::int64_t kEarliestNow = -62135596800;  // 0001-01-01 00:00:00 UTC
    static constexpr std::int64_t kLatestNow = 253402300799;    // 9999-12-31 23:59:59 UTC

    // What takeOption made of one word of the command line.
    enum class Taken { NotMine, Taken, Bad };
    // When argv[i] is one of these options, takes it and its value (moving i onto the value) into
    // `options`; Bad, with a message naming the option, when its value is wrong or missing.
    static Taken takeOption(int argc, const char* const* argv, int& i, LaunchOptions& options, std::string& error);
};

// The value of the option at argv[i] (i moves onto it); false, with a message naming the option,
// when there is none.
bool takeValue(int argc, const char* const* argv, int& i, std::string& out, std::string& error);
// The same for a path, which may not be empty either: an empty path names nothing, and taken as
// "not given" it would quietly fall back to a default (the player's own save directory).
bool takePath(int argc, const char* const* argv, int& i, std::string& out, std::string& error);
// A whole number in [low, high] spelt in decimal and nothing else; false otherwise.
bool parseInteger(const std::string& text, long long low, long long high, long long& out);
// A finite decimal number of at least 0 and nothing else; false otherwise.
bool parseNonNegative(const std::string& text, double& out);

} // namespace eng
