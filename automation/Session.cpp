#include "automation/Session.hpp"

#include "app/GameApplication.hpp"
#include "automation/StateDump.hpp"
#include "data/JsonText.hpp"
#include "desktop/DesktopHostActivity.hpp"
#include "engine/anim/ArmatureDataManager.hpp"
#include "engine/audio/RecordingAudioPlayer.hpp"
#include "engine/audio/SdlMixerAudioPlayer.hpp"
#include "engine/base/FileUtils.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/MissingContent.hpp"
#include "engine/base/Random.hpp"
#include "engine/base/WallClock.hpp"
#include "engine/render/View.hpp"
#include "engine/scene/Director.hpp"
#include "services/PlatformHelper.hpp"

#include <json/json.h>

#include <cstdlib>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string executableDirectory()
{
    char path[4096];
    ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return ".";
    path[n] = '\0';
    std::string full(path);
    return full.substr(0, full.find_last_of('/'));
}

std::string defaultWritableDirectory()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return std::string(xdg) + "/glintwork/";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/glintwork/";
}

bool isDirectory(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

Session::Session(Options options) : m_options(std::move(options)) {}

Session::~Session()
{
    // Let a background load finish rather than run on into the process's exit.
    eng::ArmatureDataManager::getInstance().waitForAsyncLoads();
    eng::Director::getInstance().shutdown();
    eng::Director::getInstance().setView(nullptr);
    m_application.reset();
    PlatformHelper::getInstance()->setHost(nullptr);
    m_host.reset();
    eng::AudioPlayer::setInstance(nullptr);
    eng::setMissingContentHandler(nullptr);
    if (m_logListener) eng::Log::removeListener(m_logListener);
}

bool Session::launch(std::string& error)
{
    std::string content = m_options.contentDir.empty() ? executableDirectory() + "/content" : m_options.contentDir;
    if (!isDirectory(content + "/config") || !isDirectory(content + "/res")) {
        error = "no content at \"" + content + "\" (it needs config/ and res/; build it or pass --content DIR)";
        return false;
    }
    std::string writable = m_options.writableDir.empty() ? defaultWritableDirectory() : m_options.writableDir;
    eng::FileUtils& files = eng::FileUtils::getInstance();
    if (!files.setWritablePath(writable)) {
        error = "the writable directory \"" + writable + "\" cannot be created";
        return false;
    }
    files.setResourceRoot(content);
    files.resetSearchPaths();

    // Without --seed the run is seeded from the random device, and the seed is known all the
    // same: the built-in player reports it with every game.
    m_seed = m_options.seed ? *m_options.seed : std::random_device{}();
    eng::Random::seed(m_seed);
    if (m_options.now) eng::WallClock::set(*m_options.now);
    eng::View::setHeadless(m_options.headless);
    if (m_options.renderer) {
        eng::View::setRendererChoice(*m_options.renderer);
    } else {
        eng::View::clearRendererChoice();
    }
    if (m_options.frameWidth) {
        eng::View::setFrameSizeOverride(eng::Size(static_cast<float>(*m_options.frameWidth),
                                                  static_cast<float>(*m_options.frameHeight)));
    }

    // Headless runs hear nothing; a window plays through the audio device when there is one.
    // Either way the player keeps the history the dump reports.
    std::unique_ptr<eng::AudioPlayer> audio;
    if (!m_options.headless) audio = eng::SdlMixerAudioPlayer::create();
    if (!audio) audio = std::make_unique<eng::RecordingAudioPlayer>();
    eng::AudioPlayer::setInstance(std::move(audio));

    // The desktop stands in for the Android activity: adverts and videos drawn over the game.
    m_host = std::make_unique<DesktopHostActivity>();
    m_host->setVideoReady(m_options.videoReady);
    PlatformHelper::getInstance()->setHost(m_host.get());

    m_logListener = eng::Log::addListener([this](const std::string& line) { m_log.push(line); });
    eng::setMissingContentHandler([this](const std::string& file, const std::string& neededBy) {
        eng::Log::write("missing content: \"%s\" (needed by %s)", file.c_str(), neededBy.c_str());
        if (m_missing.empty()) m_missing = file;
    });

    m_application = std::make_unique<GameApplication>();
    m_application->initGLContextAttrs();
    if (!m_application->applicationDidFinishLaunching()) {
        if (m_options.renderer == eng::RendererKind::OpenGLES2) {
            error = "no OpenGL ES 2 renderer could be made here (try --renderer software or auto)";
        } else {
            error = m_options.headless ? "the game could not start"
                                       : "the game window could not be opened (no display? try --headless)";
        }
        return false;
    }
    if (!m_missing.empty()) {
        error = "missing content: \"" + m_missing + "\"";
        return false;
    }
    return true;
}

void Session::frame()
{
    eng::Director& director = eng::Director::getInstance();
    // Headless frames run as fast as the machine allows; background loads must not race them,
    // or a run would depend on the machine's speed. They finish within the frame instead.
    if (m_options.headless) eng::ArmatureDataManager::getInstance().waitForAsyncLoads();
    // Time passes while the application is in the background, as it does on a device: the wall
    // clock goes on when the frame loop is stopped (a running loop advances it itself).
    if (!director.isAnimating()) eng::WallClock::advance(kFrameSeconds);
    director.mainLoop(static_cast<float>(kFrameSeconds));
    ++m_frames;
    eng::View* view = director.getView();
    if (view && (!view->isOffscreen() || m_options.render)) view->renderFrame();
}

void Session::touch(eng::EventDispatcher::TouchPhase phase, const eng::Vec2& point, int id)
{
    eng::Director::getInstance().getEventDispatcher().dispatchTouch(phase, id, point);
}

void Session::key(eng::KeyCode key, bool pressed) { eng::Director::getInstance().getEventDispatcher().dispatchKey(key, pressed); }

void Session::appBackground() { m_application->enterBackground(); }

void Session::appForeground() { m_application->enterForeground(); }

void Session::setVideoReady(bool ready)
{
    m_options.videoReady = ready;
    m_host->setVideoReady(ready);
}

void Session::videoCompleted() { m_host->videoCompleted(); }

bool Session::writeDump(const std::string& path, std::string& error) const
{
    const std::string text = JsonText::strict(StateDump::build(*this)) + "\n";
    std::string why;
    if (!eng::writeFile(path, text.data(), text.size(), why)) {
        error = "cannot write the dump \"" + path + "\": " + why;
        return false;
    }
    return true;
}

bool Session::writeScreenshot(const std::string& path, std::string& error)
{
    eng::View* view = eng::Director::getInstance().getView();
    std::string why = "no view";
    if (!view || !view->saveScreenshot(path, &why)) {
        error = "cannot write the screenshot \"" + path + "\": " + why;
        return false;
    }
    return true;
}
