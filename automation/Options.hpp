#pragma once

#include "engine/render/RendererKind.hpp"

#include <cstdint>
#include <optional>
#include <string>

// The command line of the desktop program (see AUTOMATION.md for the contract).
struct Options {
    std::string contentDir;                 // --content: the content root
    std::string writableDir;                // --writable-dir: where the save files live
    std::optional<std::uint32_t> seed;      // --seed: seeds the shared generator
    std::optional<std::int64_t> now;        // --now: wall clock at launch, seconds since the epoch
    std::optional<int> frameWidth;          // --frame WxH
    std::optional<int> frameHeight;
    bool headless = false;                  // --headless
    bool render = false;                    // --render
    std::optional<eng::RendererKind> renderer;  // --renderer software|opengles2|auto
    bool videoReady = true;                 // --video ready|never
    std::string scriptFile;                 // --script
    bool autoplay = false;                  // --autoplay
    int games = 1;                          // --games: games the built-in player plays in a row
    std::optional<double> seconds;          // --seconds
    std::string dumpFile;                   // --dump
    std::string screenshotFile;             // --screenshot
    bool help = false;                      // --help (or -h): print the usage and stop

    // The most games one run plays.
    static constexpr long long kMaxGames = 1000000;

    // Parses argv. On a bad command line returns false with a message naming the option. At
    // --help it stops, with `help` set; what follows it is not looked at.
    static bool parse(int argc, const char* const* argv, Options& options, std::string& error);
    // The usage text.
    static std::string usage();
};
