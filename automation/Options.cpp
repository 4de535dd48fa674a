#include "automation/Options.hpp"

#include "automation/ScriptRunner.hpp"

#include <cerrno>
#include <cstdlib>

namespace {

bool parseInteger(const std::string& text, long long low, long long high, long long& out)
{
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < low || value > high) return false;
    out = value;
    return true;
}

// A run's length: the same bound as a script's durations, so that no value asks for a run that
// never ends (1e308 seconds) or a frame count past what the frame loop counts in.
bool parseSeconds(const std::string& text, double& out)
{
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (errno != 0 || *end != '\0' || !(value >= 0 && value <= ScriptRunner::kMaxSeconds)) return false;
    out = value;
    return true;
}

} // namespace

std::string Options::usage()
{
    return "usage: glintwork [--content DIR] [--writable-dir DIR] [--seed N] [--now SECONDS] [--frame WxH]\n"
           "                 [--headless] [--render] [--renderer software|opengles2|auto] [--video ready|never]\n"
           "                 [--script FILE] [--autoplay [--games N]] [--seconds S]\n"
           "                 [--dump FILE] [--screenshot FILE] [--help]\n"
           "The command line, the script steps, the dump and the exit codes: docs/glintwork.md.\n";
}

bool Options::parse(int argc, const char* const* argv, Options& options, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = option + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        // A path that is empty names nothing; taken as "not given" it would quietly fall back
        // to the default (the player's own save directory, for --writable-dir).
        auto path = [&](std::string& out) {
            if (!value(out)) return false;
            if (out.empty()) {
                error = option + " needs a path, not an empty one";
                return false;
            }
            return true;
        };
        std::string text;
        if (option == "--help" || option == "-h") {
            options.help = true;
            return true;
        } else if (option == "--headless") {
            options.headless = true;
        } else if (option == "--render") {
            options.render = true;
        } else if (option == "--autoplay") {
            options.autoplay = true;
        } else if (option == "--content") {
            if (!path(options.contentDir)) return false;
        } else if (option == "--writable-dir") {
            if (!path(options.writableDir)) return false;
        } else if (option == "--script") {
            if (!path(options.scriptFile)) return false;
        } else if (option == "--dump") {
            if (!path(options.dumpFile)) return false;
        } else if (option == "--screenshot") {
            if (!path(options.screenshotFile)) return false;
        } else if (option == "--seed") {
            long long n = 0;
            if (!value(text)) return false;
            if (!parseInteger(text, 0, 4294967295LL, n)) {
                error = "--seed needs an integer from 0 to 4294967295, not \"" + text + "\"";
                return false;
            }
            options.seed = static_cast<std::uint32_t>(n);
        } else if (option == "--now") {
            long long n = 0;
            if (!value(text)) return false;
            if (!parseInteger(text, -2147483648LL, 2147483647LL, n)) {
                error = "--now needs whole seconds since the epoch (a 32-bit value), not \"" + text + "\"";
                return false;
            }
            options.now = n;
        } else if (option == "--frame") {
            if (!value(text)) return false;
            std::size_t x = text.find('x');
            long long w = 0, h = 0;
            if (x == std::string::npos || !parseInteger(text.substr(0, x), 16, 8192, w) ||
                !parseInteger(text.substr(x + 1), 16, 8192, h)) {
                error = "--frame needs WIDTHxHEIGHT in pixels (16 to 8192 each), not \"" + text + "\"";
                return false;
            }
            options.frameWidth = static_cast<int>(w);
            options.frameHeight = static_cast<int>(h);
        } else if (option == "--renderer") {
            if (!value(text)) return false;
            options.renderer = eng::rendererKindFromName(text);
            if (!options.renderer) {
                error = "--renderer needs \"software\", \"opengles2\" or \"auto\", not \"" + text + "\"";
                return false;
            }
        } else if (option == "--video") {
            if (!value(text)) return false;
            if (text != "ready" && text != "never") {
                error = "--video needs \"ready\" or \"never\", not \"" + text + "\"";
                return false;
            }
            options.videoReady = text == "ready";
        } else if (option == "--games") {
            long long n = 0;
            if (!value(text)) return false;
            if (!parseInteger(text, 1, kMaxGames, n)) {
                error = "--games needs a number of games from 1 to " + std::to_string(kMaxGames) + ", not \"" + text + "\"";
                return false;
            }
            options.games = static_cast<int>(n);
        } else if (option == "--seconds") {
            double s = 0;
            if (!value(text)) return false;
            if (!parseSeconds(text, s)) {
                error = "--seconds needs a number of seconds from 0 to " +
                        std::to_string(static_cast<long>(ScriptRunner::kMaxSeconds)) + ", not \"" + text + "\"";
                return false;
            }
            options.seconds = s;
        } else {
            error = "unknown option \"" + option + "\"";
            return false;
        }
    }
    if (options.games != 1 && !options.autoplay) {
        error = "--games only applies to --autoplay runs";
        return false;
    }
    if (options.render && !options.headless) {
        error = "--render only applies to --headless runs";
        return false;
    }
    return true;
}
