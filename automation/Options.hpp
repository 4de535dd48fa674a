#pragma once

#include "engine/platform/LaunchOptions.hpp"
#include "engine/render/RendererKind.hpp"

#include <cstdint>
#include <optional>
#include <string>

// The command line of the desktop program (its reference: docs/glintwork.md): the launch
// options that the phone library takes too, and those of the program alone.
struct Options : eng::LaunchOptions {
    std::optional<double> scale;            // --scale: the window is this many times the frame
    bool render = false;                    // --render
    std::optional<eng::RendererKind> renderer;  // --renderer software|opengles2|auto
    bool videoReady = true;                 // --video ready|never
    std::string scriptFile;                 // --script
    bool autoplay = false;                  // --autoplay
    int games = 1;                          // --games: games the built-in player plays in a row
    std::string dumpFile;                   // --dump
    std::string screenshotFile;             // --screenshot
    bool help = false;                      // --help (or -h): print the usage and stop

    // The most games one run plays.
    static constexpr long long kMaxGames = 1000000;
    // The range of --scale.
    static constexpr double kMinScale = 0.1;
    static constexpr double kMaxScale = 8.0;

    // Parses argv. On a bad command line returns false with a message naming the option. At
    // --help it stops, with `help` set; what follows it is not looked at.
    static bool parse(int argc, const char* const* argv, Options& options, std::string& error);
    // The usage text.
    static std::string usage();
};
