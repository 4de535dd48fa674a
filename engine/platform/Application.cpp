/*
 * Keeps track of the newest application object and passes the platform's background and foreground
 * calls on to its hooks.
 */
#include "engine/platform/Application.hpp"

#include "engine/scene/Director.hpp"

namespace eng {

namespace {
Application* g_application = nullptr;
}

Application::Application() { g_application = this; }

Application::~Application()
{
    // If a newer application has registered since, its pointer stays.
    if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() { return g_application; }

void Application::enterBackground()
{
    Director::getInstance().getEventDispatcher().cancelAllTouches();
    applicationDidEnterBackground();
}

void Application::enterForeground() { applicationWillEnterForeground(); }

} // namespace eng
