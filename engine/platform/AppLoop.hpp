#pragma once

#include "engine/base/Geometry.hpp"
#include "engine/events/EventDispatcher.hpp"
#include "engine/platform/LaunchOptions.hpp"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

union SDL_Event;

namespace eng {

class Application;

// One run of an application, as every build of the game runs it (the desktop program and the
// phone library's launch entry alike): it brings up the engine from the launch options,
// launches the application, turns SDL's events into the game's input and life-cycle calls, and
// advances the game one frame of 1/60 s at a time.
//
// SDL's events reach the game as follows:
// - the mouse's left button is finger 0; touch fingers are fingers 1, 2, ... by their SDL id;
//   both are mapped from the window through the frame's letterbox to design points;
// - Escape and the Android back key (AC Back) are the back key;
// - the application going to the background (SDL_APP_WILLENTERBACKGROUND and
//   SDL_APP_DIDENTERBACKGROUND, or the window hidden or minimised) calls the application's
//   background handler once, and coming back (SDL_APP_DIDENTERFOREGROUND, or the window shown
//   or restored) its foreground handler once;
// - a window whose size changed shows the frame letterboxed to its new size (the view does this
//   as it presents; touches are mapped through the new letterbox);
// - a quit (the window closed, the activity finishing) sends the game to the background first,
//   then ends the run.
//
// A phone may end an app in the background without a word, so the background handler must have
// run (and saved) before the platform's notice that the app is leaving returns. SDL delivers
// that notice to event watches on the thread that sends it (the activity's thread on Android):
// the watch hands it to the game thread, which runs the handler at its next pass and lets the
// watch return. Sent on the game thread itself (tests), the handler runs at once.
class AppLoop {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    // How long the platform's thread waits for the game thread to have run its background
    // handler; beyond it the platform goes on without it (it would take the app for hung). It
    // must cover what the handler itself may wait for (a game waits up to 3 s for its saves)
    // and the game thread coming round to it (a frame).
    static constexpr int kBackgroundWaitMilliseconds = 4000;

    // Why run() ended.
    enum class End { Quit, Seconds, MissingContent, Stopped };

    // Where a run looks when the launch options name no place.
    struct Defaults {
        std::string content;                      // the content root ("": SDL's own store)
        std::string writable;                     // the writable directory
        std::vector<std::string> contentFolders;  // folders a content root must hold
        std::string cannotStart;                  // the message when the application does not
                                                  // launch ("": one of the loop's own)
    };

    explicit AppLoop(LaunchOptions options);
    ~AppLoop();
    AppLoop(const AppLoop&) = delete;
    AppLoop& operator=(const AppLoop&) = delete;

    // Brings up what the run needs and launches the application (owned by the loop from now on):
    // a window run opens the display (and refuses one that shows nothing, unless named in
    // SDL_VIDEODRIVER); the content root (--content, else the default; "" names SDL's own store,
    // an Android app's assets), the search paths, the writable directory, the shared generator,
    // the wall clock, the frame and the audio player. False with a message when the run cannot
    // start.
    bool launch(std::unique_ptr<Application> application, const Defaults& defaults, std::string& error);

    // Hands SDL's pending events to the game (nothing when SDL's events were never started).
    // False once the run was asked to end; the game has then been sent to the background.
    bool pumpEvents();
    // One frame: the game's tick (unless the frame loop is stopped) and, in a window or when
    // `renderEveryFrame`, a render.
    void frame();
    // In a window: waits until the next frame is due (60 a second), serving the platform's
    // thread meanwhile. Headless runs go on at once.
    void waitForNextFrame();
    // Events, `beforeFrame` (false ends the run: Stopped), a frame and the wait, until the run
    // ends.
    End run(const std::function<bool()>& beforeFrame = {});

    // Input, in design points of the visible window.
    void touch(EventDispatcher::TouchPhase phase, const Vec2& point, int id = 0);
    void key(KeyCode key, bool pressed);
    // The application's background and foreground handlers, each once per change.
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return m_inBackground; }

    // Renders every frame also when nothing shows it (headless benchmarks and soak runs).
    void setRenderEveryFrame(bool render) { m_renderEveryFrame = render; }

    const LaunchOptions& options() const { return m_options; }
    // Game seconds since launch (every frame counts, also while the loop is stopped).
    double time() const { return static_cast<double>(m_frames) * kFrameSeconds; }
    std::uint64_t frames() const { return m_frames; }
    // The seed the shared generator was given at launch (--seed, or one from the random device).
    std::uint32_t seed() const { return m_seed; }
    // The first content file the game named but that is missing ("" when none).
    const std::string& missingContent() const { return m_missing; }

private:
    bool openDisplay(std::string& error);
    void handle(const SDL_Event& event);
    // Design point of a window point (x right, y down, in window units).
    Vec2 windowToDesign(float x, float y) const;
    // Runs a background handler that the platform's thread asked for.
    void serveBackgroundRequest();
    static int watchEvent(void* self, SDL_Event* event);
    void backgroundFromWatch();

    LaunchOptions m_options;
    std::unique_ptr<Application> m_application;
    std::string m_missing;
    std::uint64_t m_frames = 0;
    std::uint32_t m_seed = 0;
    bool m_ownsVideo = false;
    bool m_watching = false;
    bool m_inBackground = false;
    bool m_mouseDown = false;
    bool m_renderEveryFrame = false;
    bool m_quit = false;
    std::uint64_t m_nextFrame = 0;
    unsigned long m_gameThread = 0;

    // The hand-over of the platform's background notice.
    std::mutex m_handoverMutex;
    std::condition_variable m_handoverChanged;
    bool m_backgroundRequested = false;
    bool m_closed = false;
};

} // namespace eng
