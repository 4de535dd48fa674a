/*
 * Turns the argument vector into an Options record in one left-to-right pass, then checks which
 * options may stand together. Each argument goes first to the engine's launch-option parser, and
 * what that declines is matched against the program's own names here. A failure is a false return
 * with a message in `error`, and whatever was read before it stays written in the caller's record.
 */
#include "automation/Options.hpp"

std::string Options::usage()
{
    return "usage: glintwork [--content DIR] [--writable-dir DIR] [--seed N] [--now SECONDS] [--frame WxH]\n"
           "                 [--scale F] [--headless] [--render] [--renderer software|opengles2|auto] [--video ready|never]\n"
           "                 [--script FILE] [--autoplay [--games N]] [--seconds S]\n"
           "                 [--dump FILE] [--screenshot FILE] [--help]\n"
           "The command line, the script steps, the dump and the exit codes: docs/glintwork.md.\n";
}

bool Options::parse(int argc, const char* const* argv, Options& options, std::string& error)
{
    using eng::parseInteger;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // Returning here skips the combination checks below, so "--render --help" succeeds
        // although "--render" alone is refused. A bad option placed before "--help" still fails
        // first.
        if (option == "--help" || option == "-h") {
            options.help = true;
            return true;
        }
        switch (eng::LaunchOptions::takeOption(argc, argv, i, options, error)) {
        case eng::LaunchOptions::Taken::Taken:
            // This moves on to the next argument, while the `break` under NotMine leaves just the
            // switch and so reaches the chain below.
            continue;
        case eng::LaunchOptions::Taken::Bad:
            return false;
        case eng::LaunchOptions::Taken::NotMine:
            break;
        }
        auto value = [&](std::string& out) { return eng::takeValue(argc, argv, i, out, error); };
        auto path = [&](std::string& out) { return eng::takePath(argc, argv, i, out, error); };
        std::string text;
        if (option == "--render") {
            options.render = true;
        } else if (option == "--autoplay") {
            options.autoplay = true;
        } else if (option == "--script") {
            if (!path(options.scriptFile)) return false;
        } else if (option == "--dump") {
            if (!path(options.dumpFile)) return false;
        } else if (option == "--screenshot") {
            if (!path(options.screenshotFile)) return false;
        } else if (option == "--scale") {
            double f = 0;
            if (!value(text)) return false;
            // Both bounds are accepted. The message spells the range out by hand, so it has to
            // change together with kMinScale and kMaxScale.
            if (!eng::parseNonNegative(text, f) || f < kMinScale || f > kMaxScale) {
                error = "--scale needs a factor from 0.1 to 8, not \"" + text + "\"";
                return false;
            }
            options.scale = f;
        } else if (option == "--renderer") {
            if (!value(text)) return false;
            // The result goes straight into the optional, where an unknown name shows up as an
            // empty value.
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
            // The cast cannot lose anything, because the value was just limited to kMaxGames.
            options.games = static_cast<int>(n);
        } else {
            error = "unknown option \"" + option + "\"";
            return false;
        }
    }
    // The combinations are tested after the loop so that the order of options does not matter.
    // Since 1 is also the default, "--games 1" passes without "--autoplay".
    if (options.games != 1 && !options.autoplay) {
        error = "--games only applies to --autoplay runs";
        return false;
    }
    if (options.scale && options.headless) {
        error = "--scale only applies to a window, not to --headless runs";
        return false;
    }
    if (options.render && !options.headless) {
        error = "--render only applies to --headless runs";
        return false;
    }
    return true;
}
