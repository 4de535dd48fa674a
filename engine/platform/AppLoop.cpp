#include "engine/platform/AppLoop.hpp"

#include "engine/anim/ArmatureDataManager.hpp"
#include "engine/audio/RecordingAudioPlayer.hpp"
#include "engine/audio/SdlMixerAudioPlayer.hpp"
#include "engine/base/BackgroundLoader.hpp"
#include "engine/base/FileUtils.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/MissingContent.hpp"
#include "engine/base/Random.hpp"
#include "engine/base/WallClock.hpp"
#include "engine/platform/Application.hpp"
#include "engine/render/View.hpp"
#include "engine/scene/Director.hpp"

#include <SDL.h>

#include <chrono>
#include <cstring>
#include <random>
#include <sys/stat.h>

namespace eng {

namespace {

using Phase = EventDispatcher::TouchPhase;

bool isDirectory(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_AC_BACK; }

} // namespace

AppLoop::AppLoop(LaunchOptions options) : m_options(std::move(options)) {}

AppLoop::~AppLoop()
{
    {
        // A platform thread still waiting for the background handler goes on: no pass will come.
        std::lock_guard<std::mutex> lock(m_handoverMutex);
        m_closed = true;
    }
    m_handoverChanged.notify_all();
    if (m_watching) SDL_DelEventWatch(&AppLoop::watchEvent, this);
    // Let a background load finish rather than run on into the process's exit.
    ArmatureDataManager::getInstance().waitForAsyncLoads();
    Director::getInstance().shutdown();
    Director::getInstance().setView(nullptr);
    View::setRenderEveryFrame(false);
    m_application.reset();
    AudioPlayer::setInstance(nullptr);
    setMissingContentHandler(nullptr);
    if (m_ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool AppLoop::openDisplay(std::string& error)
{
    // Touches come as touches and the mouse as the mouse; neither is turned into the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    const bool wasOpen = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (!wasOpen && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display (") + SDL_GetError() + "); run with --headless to play without a window";
        return false;
    }
    m_ownsVideo = !wasOpen;
    // Without a display SDL goes on with a video driver that shows nothing: a window run would
    // then go on for ever with nobody to see it. A driver named in SDL_VIDEODRIVER is meant.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (invisible && !(named && *named)) {
        error = std::string("no display: SDL could open only its \"") + driver +
                "\" video driver, which shows nothing; run with --headless to play without a window "
                "(or name a driver in SDL_VIDEODRIVER)";
        return false;
    }
    return true;
}

bool AppLoop::launch(std::unique_ptr<Application> application, const Defaults& defaults, std::string& error)
{
    m_gameThread = SDL_ThreadID();
    const bool windowed = !m_options.headless;
    if (windowed && !openDisplay(error)) return false;
    // A headless run takes SDL's events only when SDL's event part was started before it
    // (by an embedding host, or a test that sends it events).
    if (windowed || SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_AddEventWatch(&AppLoop::watchEvent, this);
        m_watching = true;
    }

    // A content folder must hold the folders the game looks in; SDL's own store ("") cannot be
    // listed, and a file missing from it is reported when the game names it.
    const std::string content = m_options.contentDir.empty() ? defaults.content : m_options.contentDir;
    if (!content.empty()) {
        std::string needed;
        bool complete = true;
        for (const std::string& folder : defaults.contentFolders) {
            needed += (needed.empty() ? "" : " and ") + folder + "/";
            complete = complete && isDirectory(content + "/" + folder);
        }
        if (!complete) {
            error = "no content at \"" + content + "\" (it needs " + needed + "; build it or pass --content DIR)";
            return false;
        }
    }
    const std::string writable = m_options.writableDir.empty() ? defaults.writable : m_options.writableDir;
    FileUtils& files = FileUtils::getInstance();
    if (!files.setWritablePath(writable)) {
        error = "the writable directory \"" + writable + "\" cannot be created";
        return false;
    }
    files.setResourceRoot(content);
    files.resetSearchPaths();

    // Without --seed the run is seeded from the random device, and the seed is known all the
    // same (the built-in player reports it with every game).
    m_seed = m_options.seed ? *m_options.seed : std::random_device{}();
    Random::seed(m_seed);
    if (m_options.now) WallClock::set(*m_options.now);
    View::setHeadless(m_options.headless);
    View::setRenderEveryFrame(m_options.headless && m_renderEveryFrame);
    if (m_options.frameWidth && m_options.frameHeight) {
        View::setFrameSizeOverride(
            Size(static_cast<float>(*m_options.frameWidth), static_cast<float>(*m_options.frameHeight)));
    }

    // Headless runs hear nothing; a window plays through the audio device when there is one.
    // Either way the player keeps the history of what was played.
    std::unique_ptr<AudioPlayer> audio;
    if (windowed) audio = SdlMixerAudioPlayer::create();
    if (!audio) audio = std::make_unique<RecordingAudioPlayer>();
    AudioPlayer::setInstance(std::move(audio));

    setMissingContentHandler([this](const std::string& file, const std::string& neededBy) {
        Log::write("missing content: \"%s\" (needed by %s)", file.c_str(), neededBy.c_str());
        if (m_missing.empty()) m_missing = file;
    });

    m_application = std::move(application);
    m_application->initGLContextAttrs();
    if (!m_application->applicationDidFinishLaunching()) {
        error = !defaults.cannotStart.empty() ? defaults.cannotStart
                : m_options.headless          ? "the game could not start"
                                              : "the game window could not be opened (no display? try --headless)";
        return false;
    }
    if (!m_missing.empty()) {
        error = "missing content: \"" + m_missing + "\"";
        return false;
    }
    m_nextFrame = SDL_GetPerformanceCounter();
    return true;
}

bool AppLoop::pumpEvents()
{
    serveBackgroundRequest();
    if (!m_watching) return !m_quit;
    SDL_Event event;
    while (!m_quit && SDL_PollEvent(&event)) handle(event);
    return !m_quit;
}

Vec2 AppLoop::windowToDesign(float x, float y) const
{
    Director& director = Director::getInstance();
    View* view = director.getView();
    const Vec2 frame = view ? view->windowToFrame(x, y) : Vec2{x, y};
    return director.frameToDesign(frame.x, frame.y);
}

void AppLoop::handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        // The window closed or the activity is finishing: on a phone that passes through the
        // background first, where the game in progress is saved.
        enterBackground();
        m_quit = true;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        enterBackground();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        enterForeground();
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
            m_mouseDown = true;
            touch(Phase::Began, windowToDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        }
        break;
    case SDL_MOUSEMOTION:
        if (m_mouseDown && event.motion.which != SDL_TOUCH_MOUSEID) {
            touch(Phase::Moved, windowToDesign(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && m_mouseDown && event.button.which != SDL_TOUCH_MOUSEID) {
            m_mouseDown = false;
            touch(Phase::Ended, windowToDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // A finger's place is a fraction of the window; fingers get ids after the mouse's 0.
        const int id = 1 + static_cast<int>(event.tfinger.fingerId & 0x3fffffff);
        const Size window = Director::getInstance().getView() ? Director::getInstance().getView()->getWindowSize()
                                                               : Director::getInstance().getFrameSize();
        const Vec2 at = windowToDesign(event.tfinger.x * window.width, event.tfinger.y * window.height);
        const Phase phase = event.type == SDL_FINGERDOWN ? Phase::Began
                            : event.type == SDL_FINGERUP ? Phase::Ended
                                                         : Phase::Moved;
        touch(phase, at, id);
        break;
    }
    case SDL_KEYDOWN:
        if (!event.key.repeat && isBackKey(event.key.keysym.sym)) key(KeyCode::KEY_BACK, true);
        break;
    case SDL_KEYUP:
        if (isBackKey(event.key.keysym.sym)) key(KeyCode::KEY_BACK, false);
        break;
    case SDL_WINDOWEVENT:
        // A new window size needs nothing here: the view letterboxes the frame into the window
        // as it is at every present, and touches are mapped through the same letterbox.
        if (event.window.event == SDL_WINDOWEVENT_HIDDEN || event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
            enterBackground();
        } else if (event.window.event == SDL_WINDOWEVENT_SHOWN || event.window.event == SDL_WINDOWEVENT_RESTORED) {
            enterForeground();
        }
        break;
    default:
        break;
    }
}

void AppLoop::frame()
{
    serveBackgroundRequest();
    Director& director = Director::getInstance();
    // Headless frames run as fast as the machine allows; background loads must not race them,
    // or a run would depend on the machine's speed. They finish within the frame instead.
    if (m_options.headless) BackgroundLoader::getInstance().waitUntilIdle();
    // Time passes while the application is in the background, as it does on a device: the wall
    // clock goes on when the frame loop is stopped (a running loop advances it itself).
    if (!director.isAnimating()) WallClock::advance(kFrameSeconds);
    director.mainLoop(static_cast<float>(kFrameSeconds));
    ++m_frames;
    View* view = director.getView();
    if (view && view->drawsEveryFrame()) view->renderFrame();
}

void AppLoop::waitForNextFrame()
{
    if (m_options.headless) return;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 ticksPerFrame = frequency / 60;
    m_nextFrame += ticksPerFrame;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (m_nextFrame > now) {
        // Asleep until the frame is due, unless the platform's thread hands over its notice.
        const auto wait = std::chrono::microseconds((m_nextFrame - now) * 1000000 / frequency);
        std::unique_lock<std::mutex> lock(m_handoverMutex);
        m_handoverChanged.wait_for(lock, wait, [this] { return m_backgroundRequested; });
    } else if (now - m_nextFrame > ticksPerFrame * 5) {
        m_nextFrame = now;  // fell behind (a slow frame): don't race to catch up
    }
}

AppLoop::End AppLoop::run(const std::function<bool()>& beforeFrame)
{
    for (;;) {
        if (!pumpEvents()) return End::Quit;
        if (beforeFrame && !beforeFrame()) return End::Stopped;
        frame();
        if (!m_missing.empty()) return End::MissingContent;
        if (m_options.seconds && time() >= *m_options.seconds - 1e-9) return End::Seconds;
        waitForNextFrame();
    }
}

void AppLoop::touch(EventDispatcher::TouchPhase phase, const Vec2& point, int id)
{
    Director::getInstance().getEventDispatcher().dispatchTouch(phase, id, point);
}

void AppLoop::key(KeyCode key, bool pressed) { Director::getInstance().getEventDispatcher().dispatchKey(key, pressed); }

void AppLoop::enterBackground()
{
    if (m_inBackground || !m_application) return;
    m_inBackground = true;
    m_application->enterBackground();
}

void AppLoop::enterForeground()
{
    if (!m_inBackground || !m_application) return;
    m_inBackground = false;
    m_application->enterForeground();
}

int SDLCALL AppLoop::watchEvent(void* self, SDL_Event* event)
{
    if (event->type == SDL_APP_WILLENTERBACKGROUND) static_cast<AppLoop*>(self)->backgroundFromWatch();
    return 0;
}

void AppLoop::backgroundFromWatch()
{
    if (SDL_ThreadID() == m_gameThread) {
        enterBackground();
        return;
    }
    std::unique_lock<std::mutex> lock(m_handoverMutex);
    if (m_closed) return;
    m_backgroundRequested = true;
    m_handoverChanged.notify_all();
    m_handoverChanged.wait_for(lock, std::chrono::milliseconds(kBackgroundWaitMilliseconds),
                               [this] { return !m_backgroundRequested || m_closed; });
}

void AppLoop::serveBackgroundRequest()
{
    {
        std::lock_guard<std::mutex> lock(m_handoverMutex);
        if (!m_backgroundRequested) return;
    }
    enterBackground();
    {
        std::lock_guard<std::mutex> lock(m_handoverMutex);
        m_backgroundRequested = false;
    }
    m_handoverChanged.notify_all();
}

} // namespace eng
