#pragma once

#include "engine/actions/ActionManager.hpp"
#include "engine/actions/Scheduler.hpp"
#include "engine/base/Geometry.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/events/EventDispatcher.hpp"
#include "engine/render/TextureCache.hpp"

#include <functional>
#include <mutex>
#include <vector>

namespace eng {

class Node;
class Renderer;
class Scene;
class View;

// How the 640 x 960-style design resolution meets a frame of another shape.
enum class ResolutionPolicy {
    // The whole design height is visible; the visible width follows the frame's shape.
    FIXED_HEIGHT,
    // The whole design width is visible; the visible height follows the frame's shape.
    FIXED_WIDTH,
};

// Runs the scenes: owns the running scene, the frame clock (`tick`), the scheduler, the action
// manager, the event dispatcher and the texture cache. Everything it calls runs on the game
// thread; `runOnGameThread` is the one entry other threads may use.
class Director {
public:
    // The process-wide director (created on first use, never destroyed).
    static Director& getInstance();

    // --- view and design resolution ---------------------------------------------------------
    // Installs the view (the director keeps a reference); null removes it.
    void setView(View* view);
    View* getView() const { return m_view.get(); }
    // Size of the frame in pixels (the view's, or 640 x 960 without a view).
    Size getFrameSize() const;
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The visible window in design points (the size every layout reads).
    Size getWinSize() const { return m_visibleSize; }
    Size getVisibleSize() const { return m_visibleSize; }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    // Pixels per design point.
    float getContentScale() const { return m_scale; }
    // A point of the frame (pixels, origin top-left) in design points (origin bottom-left).
    Vec2 frameToDesign(float px, float py) const;

    // --- frame clock ----------------------------------------------------------------------------
    void setAnimationInterval(double seconds) { m_animationInterval = seconds; }
    double getAnimationInterval() const { return m_animationInterval; }
    // Stops and restarts the frame loop: while stopped, mainLoop advances nothing.
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }
    // One frame of the loop: tick(dt) unless the loop is stopped.
    void mainLoop(float dt);
    // Advances the game by dt seconds: queued game-thread tasks and the pictures decoded ahead
    // on the loader thread, actions, scheduled callbacks, then a pending scene change, then the
    // autorelease pool is drained.
    void tick(float dt);
    // Game seconds ticked since start (or the last shutdown).
    double getTotalTime() const { return m_totalTime; }
    std::uint64_t getFrameCount() const { return m_frames; }

    // --- scenes -------------------------------------------------------------------------------
    // Makes the scene the running one at once (first scene; enters it now).
    void runWithScene(Scene* scene);
    // Replaces the running scene at the end of the current frame (a transition scene fades).
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return m_runningScene.get(); }
    // The scene that will replace the running one at the end of the frame, if any.
    Scene* getNextScene() const { return m_nextScene.get(); }
    bool isTransitioning() const;
    // Called by a finished transition: its incoming scene becomes the running one (it has
    // entered already).
    void finishTransition(Scene* incoming);

    // A node drawn above the running scene and asked first for touches (overlays of the
    // desktop host); the director keeps a reference.
    void setNotificationNode(Node* node);
    Node* getNotificationNode() const { return m_notificationNode.get(); }

    // --- services -------------------------------------------------------------------------------
    Scheduler& getScheduler() { return m_scheduler; }
    ActionManager& getActionManager() { return m_actionManager; }
    EventDispatcher& getEventDispatcher() { return m_eventDispatcher; }
    TextureCache& getTextureCache() { return m_textureCache; }

    // Queues a task for the game thread (safe from any thread); it runs at the next tick.
    void runOnGameThread(std::function<void()> task);

    // --- drawing --------------------------------------------------------------------------------
    // Draws the running scene and the notification node, in design space.
    void drawScene(Renderer& renderer);

    // Ends the running scene and overlay, clears every service and drains the pool: the state
    // of a fresh process (tests, and the program's exit; pictures no longer decode ahead).
    // Design resolution and view stay.
    void shutdown();
    // How many times shutdown has run. Work started on another thread remembers it and drops
    // its result when a shutdown came in between (the callers it would report to are gone).
    std::uint64_t getShutdownCount() const { return m_shutdowns; }

private:
    Director() = default;
    void setNextSceneNow();
    void updateDispatcherRoots();

    RefPtr<View> m_view;
    Size m_designSize{640, 960};
    Size m_visibleSize{640, 960};
    float m_scale = 1.0f;
    double m_animationInterval = 1.0 / 60.0;
    bool m_animating = true;
    double m_totalTime = 0.0;
    std::uint64_t m_frames = 0;
    std::uint64_t m_shutdowns = 0;

    RefPtr<Scene> m_runningScene;
    RefPtr<Scene> m_nextScene;
    bool m_nextFromTransition = false;
    RefPtr<Node> m_notificationNode;

    Scheduler m_scheduler;
    ActionManager m_actionManager;
    EventDispatcher m_eventDispatcher;
    TextureCache m_textureCache;

    std::mutex m_tasksMutex;
    std::vector<std::function<void()>> m_tasks;
};

} // namespace eng
