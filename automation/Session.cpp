/*
 * Sets up one run of the game on the desktop and passes input, host events and output requests on
 * to the parts that handle them. The constructor makes the frame loop; launch() sets the renderer,
 * makes the host, starts listening to the log and last of all launches the game. Calls that go to
 * the host need launch() first, as the host is made there.
 */
#include "automation/Session.hpp"

#include "app/GameApplication.hpp"
#include "automation/StateDump.hpp"
#include "data/GameConfig.hpp"
#include "data/JsonText.hpp"
#include "desktop/DesktopHostActivity.hpp"
#include "engine/base/FileUtils.hpp"
#include "engine/base/Log.hpp"
#include "engine/render/View.hpp"
#include "engine/scene/Director.hpp"
#include "services/PlatformHelper.hpp"

#include <json/json.h>

#include <cstdlib>
#include <unistd.h>

namespace {

std::string executableDirectory()
{
    // readlink() adds no terminating zero, so the read stops one byte short of the buffer and the
    // zero goes at path[n]. /opt/game/run gives /opt/game, without a trailing slash; launch() adds
    // "/content" to that.
    char path[4096];
    ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return ".";
    path[n] = '\0';
    std::string full(path);
    return full.substr(0, full.find_last_of('/'));
}

std::string defaultWritableDirectory()
{
    // Only an absolute XDG_DATA_HOME counts; a relative or empty one falls through to HOME, and an
    // unset or empty HOME to the current directory. Each result ends in '/'.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return std::string(xdg) + "/glintwork/";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/glintwork/";
}

} // namespace

// The loop is built from m_options, as the parameter has been moved from by then; this needs
// m_options declared before m_loop in the class.
Session::Session(Options options)
    : m_options(std::move(options)), m_loop(std::make_unique<eng::AppLoop>(m_options))
{
}

Session::~Session()
{
    // The game goes first, while the host it may still call is there.
    m_loop.reset();
    PlatformHelper::getInstance()->setHost(nullptr);
    m_host.reset();
    // Removed last, so that lines logged during the teardown still reach m_log. The listener
    // captures this and must not outlive the session.
    if (m_logListener) eng::Log::removeListener(m_logListener);
}

bool Session::launch(std::string& error)
{
    // What only the desktop program chooses: the renderer and the window's scale.
    if (m_options.renderer) {
        eng::View::setRendererChoice(*m_options.renderer);
    } else {
        eng::View::clearRendererChoice();
    }
    eng::View::setWindowScale(static_cast<float>(m_options.scale.value_or(1.0)));

    // The desktop stands in for the Android activity: adverts and videos drawn over the game.
    m_host = std::make_unique<DesktopHostActivity>();
    m_host->setVideoReady(m_options.videoReady);
    PlatformHelper::getInstance()->setHost(m_host.get());

    // Added before the game launches, so that lines logged by the launch are in the history too.
    m_logListener = eng::Log::addListener([this](const std::string& line) { m_log.push(line); });
    m_loop->setRenderEveryFrame(m_options.render);
    eng::AppLoop::Defaults defaults{executableDirectory() + "/content", defaultWritableDirectory(),
                                    GameApplication::contentFolders(), ""};
    if (m_options.renderer == eng::RendererKind::OpenGLES2) {
        defaults.cannotStart = "no OpenGL ES 2 renderer could be made here (try --renderer software or auto)";
    }
    return m_loop->launch(std::make_unique<GameApplication>(), defaults, error);
}
void Session::touch(eng::EventDispatcher::TouchPhase phase, const eng::Vec2& point, int id)
{
    m_loop->touch(phase, point, id);
}

void Session::key(eng::KeyCode key, bool pressed) { m_loop->key(key, pressed); }

void Session::appBackground() { m_loop->enterBackground(); }

void Session::appForeground() { m_loop->enterForeground(); }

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
    // A screenshot step is a moment a script looks at what was saved, too.
    GameConfig::getInstance()->finishSaves(kSaveWaitSeconds);
    eng::View* view = eng::Director::getInstance().getView();
    std::string why = "no view";
    if (!view || !view->saveScreenshot(path, &why)) {
        error = "cannot write the screenshot \"" + path + "\": " + why;
        return false;
    }
    return true;
}
