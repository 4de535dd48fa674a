#pragma once

#include "engine/platform/Application.hpp"

#include <string>
#include <vector>

// The application object: sets up the view, the design resolution, the frame rate and the
// search paths at launch, runs the first scene, and stops and restarts the frame loop and the
// music when the application goes to the background and comes back. Going to the background
// also saves a game in progress and waits for every save under way; coming back also runs the
// day-change check of the daily counters. A save that is refused shows a notice. When the
// application ends, every save still under way is made before it goes.
class GameApplication : public eng::Application {
public:
    GameApplication() = default;
    ~GameApplication() override;

    // The folders a content root holds: the configuration tables and the resources.
    static std::vector<std::string> contentFolders() { return {"config", "res"}; }

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
