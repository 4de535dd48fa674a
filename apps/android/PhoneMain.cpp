// The game's launch entry on a phone. The window layer's Android port (SDL) starts the app's
// main library on a thread of its own and calls SDL_main there; it returns when the activity
// finishes. The arguments are the game's launch options, spelt as the desktop program spells
// them; the automation of the desktop program (scripts, dumps, the built-in player) is not here.

#include "app/GameApplication.hpp"
#include "data/GameConfig.hpp"
#include "engine/base/Log.hpp"
#include "engine/platform/AppLoop.hpp"
#include "engine/platform/LaunchOptions.hpp"

#include <SDL.h>

#include <memory>
#include <string>

namespace {

enum ExitCode { kOk = 0, kFailure = 1, kBadInput = 2 };

// The activity's thread waits for the game's background handler, and that handler waits for the
// game's saves: the first wait must cover the second, or the activity goes on to stop (and the
// system may end the process) while a save is still being written.
static_assert(GameConfig::kFinishSavesSeconds * 1000 < eng::AppLoop::kBackgroundWaitMilliseconds,
              "the platform's wait for the background handler is shorter than the game's wait for its saves");

// SDL's place for the app's own files (on Android, the app's internal storage), for an activity
// that passes no --writable-dir; "" when SDL has none.
std::string defaultWritableDirectory()
{
    char* path = SDL_GetPrefPath("", "glintwork");
    if (!path) return "";
    std::string directory = path;
    SDL_free(path);
    return directory;
}

void report(const std::string& text) { SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "glintwork: %s", text.c_str()); }

} // namespace

extern "C" __attribute__((visibility("default"))) int SDL_main(int argc, char** argv)
{
    // The activity's SDL has prepared the process; a host that calls the entry itself has not.
    SDL_SetMainReady();

    eng::LaunchOptions options;
    std::string error;
    for (int i = 1; i < argc; ++i) {
        switch (eng::LaunchOptions::takeOption(argc, argv, i, options, error)) {
        case eng::LaunchOptions::Taken::Taken:
            continue;
        case eng::LaunchOptions::Taken::NotMine:
            error = std::string("unknown option \"") + argv[i] + "\"";
            [[fallthrough]];
        case eng::LaunchOptions::Taken::Bad:
            report(error);
            return kBadInput;
        }
    }

    // The game's debug log goes where a device keeps an app's log (SDL's log: the system log
    // on Android, standard error here).
    eng::Log::setEchoToStderr(false);
    const int logListener = eng::Log::addListener(
        [](const std::string& line) { SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "%s", line.c_str()); });

    int status = kOk;
    {
        eng::AppLoop loop(options);
        const eng::AppLoop::Defaults defaults{"", defaultWritableDirectory(), GameApplication::contentFolders(), ""};
        if (!loop.launch(std::make_unique<GameApplication>(), defaults, error)) {
            report(error);
            status = kFailure;
        } else if (loop.run() == eng::AppLoop::End::MissingContent) {
            report("missing content: \"" + loop.missingContent() + "\"");
            status = kFailure;
        }
    }
    eng::Log::removeListener(logListener);
    eng::Log::setEchoToStderr(true);
    SDL_Quit();
    return status;
}
