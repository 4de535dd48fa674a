// glintwork: the game on the desktop, in a window or headless, driven by a person, a script or
// the built-in player. The command line, script and dump are described in AUTOMATION.md.

#include "automation/AutoPlayer.hpp"
#include "automation/Options.hpp"
#include "automation/ScriptRunner.hpp"
#include "automation/Session.hpp"
#include "engine/render/View.hpp"
#include "engine/scene/Director.hpp"

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

// Takes the game from command line to exit code: options and script are checked first, then a
// session is launched and a loop advances it frame by frame. Ahead of each frame the window's
// events, the script and the built-in player act on that one session, in this order, and each of
// them can end the loop, as can missing content or the time limit. After the loop the requested
// dump and screenshot are written from the session's last state, and only then is it destroyed and
// SDL shut down.
enum ExitCode { kOk = 0, kFailure = 1, kBadInput = 2, kTimedOut = 3 };

using Phase = eng::EventDispatcher::TouchPhase;

// The window's input as the game's touches and keys. Returns false when the window closes.
bool pumpWindowEvents(Session& session, bool& mouseDown)
{
    eng::Director& director = eng::Director::getInstance();
    eng::Size frame = director.getFrameSize();
    SDL_Event event;
    // Drains the queue, so input that has arrived since the last call reaches the session before
    // its next frame. The caller owns mouseDown because a drag spans many calls.
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                mouseDown = true;
                session.touch(Phase::Began, director.frameToDesign(static_cast<float>(event.button.x),
                                                                   static_cast<float>(event.button.y)));
            }
            break;
        case SDL_MOUSEMOTION:
            // Motion without the left button held is hovering, which has no equivalent among
            // touches, so it sends nothing.
            if (mouseDown) {
                session.touch(Phase::Moved, director.frameToDesign(static_cast<float>(event.motion.x),
                                                                   static_cast<float>(event.motion.y)));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && mouseDown) {
                mouseDown = false;
                session.touch(Phase::Ended, director.frameToDesign(static_cast<float>(event.button.x),
                                                                   static_cast<float>(event.button.y)));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Fingers get ids after the mouse's 0.
            int id = 1 + static_cast<int>(event.tfinger.fingerId & 0x3fffffff);
            // SDL gives finger positions as fractions of the window, not pixels like the mouse's,
            // so they are scaled first: x = 0.5 in a frame 800 wide becomes 400.
            eng::Vec2 at = director.frameToDesign(event.tfinger.x * frame.width, event.tfinger.y * frame.height);
            Phase phase = event.type == SDL_FINGERDOWN ? Phase::Began
                          : event.type == SDL_FINGERUP ? Phase::Ended
                                                       : Phase::Moved;
            session.touch(phase, at, id);
            break;
        }
        case SDL_KEYDOWN:
            // A held key keeps sending down events; dropping the repeats gives one press and one
            // release per hold.
            if (!event.key.repeat && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
                session.key(eng::KeyCode::KEY_BACK, true);
            }
            break;
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                session.key(eng::KeyCode::KEY_BACK, false);
            }
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_HIDDEN || event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                session.appBackground();
            } else if (event.window.event == SDL_WINDOWEVENT_SHOWN ||
                       event.window.event == SDL_WINDOWEVENT_RESTORED) {
                session.appForeground();
            }
            break;
        default:
            break;
        }
    }
    return true;
}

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
    // Without a window there is no close event, so such a run would loop forever.
    if (options.headless && options.scriptFile.empty() && !options.autoplay && !options.seconds) {
        std::fprintf(stderr, "glintwork: a headless run needs --script, --autoplay or --seconds to end\n");
        return kBadInput;
    }
    std::optional<ScriptRunner> script;
    if (!options.scriptFile.empty()) {
        script.emplace();
        // Loading comes before SDL starts, so a script that fails to load ends the run with code 2
        // before any window opens.
        if (!script->load(options.scriptFile, error)) {
            std::fprintf(stderr, "glintwork: %s\n", error.c_str());
            return kBadInput;
        }
    }

    // Touches come as touches and the mouse as the mouse; neither is turned into the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // With either conversion left on, one press could arrive twice, as the mouse's touch and as a
    // finger's with another id. Both hints are set before SDL_Init.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (!options.headless && SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "glintwork: no display (%s); run with --headless\n", SDL_GetError());
        return kFailure;
    }

    int status = kOk;
    {
        // Declared inside a block that closes before SDL_Quit, so the session is destroyed while
        // SDL is still running.
        Session session(options);
        if (!session.launch(error)) {
            std::fprintf(stderr, "glintwork: %s\n", error.c_str());
            return kFailure;
        }
        std::unique_ptr<AutoPlayer> player;
        if (options.autoplay) {
            // The seed is read after the launch and becomes the first game's seed. Flushing after
            // each line lets a reader on a pipe see a result as soon as its game ends.
            player = std::make_unique<AutoPlayer>(options.games, session.seed(), [](const AutoPlayer::GameResult& game) {
                std::printf("%s\n", AutoPlayer::describe(game).c_str());
                std::fflush(stdout);
            });
        }

        const bool windowed = !options.headless;
        const Uint64 ticksPerFrame = SDL_GetPerformanceFrequency() / 60;
        Uint64 nextFrame = SDL_GetPerformanceCounter();
        bool mouseDown = false;
        for (;;) {
            if (windowed && !pumpWindowEvents(session, mouseDown)) {
                // Closing the window is a phone's app being swiped away, which passes through
                // the background first: the game in progress is saved there.
                session.appBackground();
                break;
            }
            if (script) {
                // Finished leaves the loop at once, without another frame, and keeps the status at
                // kOk.
                ScriptRunner::Status s = script->beforeFrame(session);
                if (s == ScriptRunner::Status::Finished) break;
                if (s != ScriptRunner::Status::Running) {
                    std::fprintf(stderr, "glintwork: %s\n", script->error().c_str());
                    status = s == ScriptRunner::Status::TimedOut ? kTimedOut
                             : s == ScriptRunner::Status::BadScript ? kBadInput
                                                                    : kFailure;
                    break;
                }
            }
            // With both a script and the player active, whichever finishes first ends the run.
            if (player && player->beforeFrame(session)) break;
            session.frame();
            if (!session.missingContent().empty()) {
                std::fprintf(stderr, "glintwork: missing content: \"%s\"\n", session.missingContent().c_str());
                status = kFailure;
                break;
            }
            // The tolerance absorbs rounding: with a limit of 10, a clock at 9.9999999999 stops
            // here instead of running one more frame.
            if (options.seconds && session.time() >= *options.seconds - 1e-9) break;
            if (windowed) {
                nextFrame += ticksPerFrame;
                Uint64 now = SDL_GetPerformanceCounter();
                // Deadlines advance by a fixed step from the previous deadline, not from the
                // present time, so the milliseconds cut off by SDL_Delay do not add up. A frame
                // late by up to five steps skips the delay until the loop has caught up.
                if (nextFrame > now) {
                    SDL_Delay(static_cast<Uint32>((nextFrame - now) * 1000 / SDL_GetPerformanceFrequency()));
                } else if (now - nextFrame > ticksPerFrame * 5) {
                    nextFrame = now;  // fell behind (a slow frame): don't race to catch up
                }
            }
        }

        // Reached after failures too, so the state at the time can be inspected. A write error
        // replaces only kOk: a script that timed out still exits with 3 when its dump cannot be
        // written.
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
