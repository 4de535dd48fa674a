// glintwork: the game on the desktop, in a window or headless, driven by a person, a script or
// the built-in player. The command line, script and dump are described in docs/glintwork.md.

#include "automation/AutoPlayer.hpp"
#include "automation/Options.hpp"
#include "automation/ScriptRunner.hpp"
#include "automation/Session.hpp"
#include "engine/platform/AppLoop.hpp"

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

// A command line that does not parse, a script that does not load and a BadScript status all end
// in kBadInput. Only a script's TimedOut status gives kTimedOut. Launch errors, missing content,
// other script errors and, if nothing went wrong before, an unwritten dump or screenshot give
// kFailure.
enum ExitCode { kOk = 0, kFailure = 1, kBadInput = 2, kTimedOut = 3 };

} // namespace

int main(int argc, char** argv)
{
    Options options;
    std::string error;
    if (!Options::parse(argc, argv, options, error)) {
        std::fprintf(stderr, "glintwork: %s\n%s", error.c_str(), Options::usage().c_str());
        return kBadInput;
    }
    if (options.help) {
        std::fputs(Options::usage().c_str(), stdout);
        return kOk;
    }
    if (options.headless && options.scriptFile.empty() && !options.autoplay && !options.seconds) {
        std::fprintf(stderr, "glintwork: a headless run needs --script, --autoplay or --seconds to end\n");
        return kBadInput;
    }
    // Loaded before the session exists, so a bad script ends the run without a launch. It stays
    // empty when no script is named, which the frame callback tests.
    std::optional<ScriptRunner> script;
    if (!options.scriptFile.empty()) {
        script.emplace();
        if (!script->load(options.scriptFile, error)) {
            std::fprintf(stderr, "glintwork: %s\n", error.c_str());
            return kBadInput;
        }
    }

    // Declared outside the block below, whose end destroys the player and the session before
    // SDL_Quit runs.
    int status = kOk;
    {
        Session session(options);
        if (!session.launch(error)) {
            std::fprintf(stderr, "glintwork: %s\n", error.c_str());
            return kFailure;
        }
        std::unique_ptr<AutoPlayer> player;
        if (options.autoplay) {
            // Starts from the session's own seed, so the seed reported for game 1 is the one it
            // was dealt from. The flush after each line lets a reader on a pipe see a result as
            // its game ends.
            player = std::make_unique<AutoPlayer>(options.games, session.seed(), [](const AutoPlayer::GameResult& game) {
                std::printf("%s\n", AutoPlayer::describe(game).c_str());
                std::fflush(stdout);
            });
        }

        // The window's events and the frames are the same loop as the phone library's; the
        // script and the built-in player act before each frame.
        const eng::AppLoop::End end = session.loop().run([&] {
            // The script goes first: in the frame where it finishes or fails, the player no longer
            // acts. Returning false ends the loop.
            if (script) {
                ScriptRunner::Status s = script->beforeFrame(session);
                if (s == ScriptRunner::Status::Finished) return false;
                if (s != ScriptRunner::Status::Running) {
                    std::fprintf(stderr, "glintwork: %s\n", script->error().c_str());
                    status = s == ScriptRunner::Status::TimedOut ? kTimedOut
                             : s == ScriptRunner::Status::BadScript ? kBadInput
                                                                    : kFailure;
                    return false;
                }
            }
            return !(player && player->beforeFrame(session));
        });
        // This replaces any status the script has set.
        if (end == eng::AppLoop::End::MissingContent) {
            std::fprintf(stderr, "glintwork: missing content: \"%s\"\n", session.missingContent().c_str());
            status = kFailure;
        }

        // Written while the session is alive, and also after a failed run. An earlier status is
        // kept: a timed-out run whose dump also fails still returns 3.
        if (!options.dumpFile.empty() && !session.writeDump(options.dumpFile, error)) {
            std::fprintf(stderr, "glintwork: %s\n", error.c_str());
            if (status == kOk) status = kFailure;
        }
        if (!options.screenshotFile.empty() && !session.writeScreenshot(options.screenshotFile, error)) {
            std::fprintf(stderr, "glintwork: %s\n", error.c_str());
            if (status == kOk) status = kFailure;
        }
    }
    SDL_Quit();
    return status;
}
