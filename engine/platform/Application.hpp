#pragma once

namespace eng {

// The game's application object, which the platform notifies of its life: before the drawing
// surface is made, at launch, and when the application goes to the background and comes back.
// Exactly one exists at a time; the platform (the desktop program, or the Android host) owns it.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application that exists now, or null.
    static Application* getInstance();

    // Before the drawing surface is created: request its attributes.
    virtual void initGLContextAttrs() {}
    // Once, when the engine is ready to run; false stops the program.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // What the platform calls when the application goes to the background and comes back
    // (rather than the hooks above). Going away, the system takes every finger off the game:
    // each touch under way is cancelled (a piece held goes back, a button pressed is released
    // without a click) before applicationDidEnterBackground runs.
    void enterBackground();
    void enterForeground();
};

} // namespace eng
