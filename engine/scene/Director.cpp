/*
 * Drives the frame loop and the hand-over between scenes. A scene change requested during a frame
 * is parked in m_nextScene and carried out by tick after actions and scheduled callbacks have run,
 * so the running scene isn't swapped out beneath them. The running scene and the notification node
 * are also the event dispatcher's roots, which are set again whenever either changes. Tasks from
 * other threads enter through a queue guarded by a mutex.
 */
#include "engine/scene/Director.hpp"

#include "engine/base/AutoreleasePool.hpp"
#include "engine/base/WallClock.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/render/View.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/TransitionFade.hpp"

namespace eng {

Director& Director::getInstance()
{
    // Never destroyed: nodes released during static destruction still reach it.
    static Director* director = new Director();
    return *director;
}

void Director::setView(View* view) { m_view.reset(view); }

Size Director::getFrameSize() const { return m_view ? m_view->getFrameSize() : Size(640, 960); }

// Derives the scale from one axis and lets the other follow. With a 640 x 960 design on a 1080 x
// 1920 frame, FIXED_HEIGHT gives scale 2 and a visible size of 540 x 960; FIXED_WIDTH gives scale
// 1.6875 and a visible height of about 1138. The frame is read at the time of this call.
void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    m_designSize = Size(width, height);
    Size frame = getFrameSize();
    if (policy == ResolutionPolicy::FIXED_HEIGHT) {
        m_scale = frame.height / height;
        m_visibleSize = Size(frame.width / m_scale, height);
    } else {
        m_scale = frame.width / width;
        m_visibleSize = Size(width, frame.height / m_scale);
    }
}

// Flips y as well as scaling: at scale 2 in a frame 1920 high, pixel (100, 1820) becomes (50, 50).
Vec2 Director::frameToDesign(float px, float py) const
{
    Size frame = getFrameSize();
    return {px / m_scale, (frame.height - py) / m_scale};
}

void Director::mainLoop(float dt)
{
    if (m_animating) tick(dt);
}

void Director::tick(float dt)
{
    WallClock::advance(dt);
    m_totalTime += dt;
    ++m_frames;

    // The queue is swapped out so that tasks run without the lock; a task may therefore queue
    // another, which waits for the next tick.
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(m_tasksMutex);
        tasks.swap(m_tasks);
    }
    for (auto& task : tasks) task();
    Texture2D::collectDecodedAhead();

    m_actionManager.update(dt);
    m_scheduler.update(dt);
    if (m_nextScene) setNextSceneNow();
    AutoreleasePool::getInstance().drain();
}

void Director::runWithScene(Scene* scene)
{
    if (!scene) return;
    if (m_runningScene) {
        replaceScene(scene);
        return;
    }
    m_runningScene.reset(scene);
    updateDispatcherRoots();
    scene->onEnter();
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) return;
    if (!m_runningScene) {
        runWithScene(scene);
        return;
    }
    // A later request in the same frame takes the place of an earlier one. Clearing the flag makes
    // sure this scene gets its onEnter.
    m_nextScene.reset(scene);
    m_nextFromTransition = false;
}

bool Director::isTransitioning() const
{
    return dynamic_cast<TransitionScene*>(m_runningScene.get()) != nullptr ||
           dynamic_cast<TransitionScene*>(m_nextScene.get()) != nullptr;
}

void Director::finishTransition(Scene* incoming)
{
    m_nextScene.reset(incoming);
    m_nextFromTransition = true;
}

void Director::setNextSceneNow()
{
    // Local references keep both scenes alive until the end of the function, while the members
    // change hands.
    RefPtr<Scene> next = m_nextScene;
    m_nextScene.reset();
    bool nextIsTransition = dynamic_cast<TransitionScene*>(next.get()) != nullptr;
    RefPtr<Scene> old = m_runningScene;

    // A transition takes the outgoing scene over and lets it exit when it finishes; a scene
    // handed over by a finished transition has already entered.
    if (old && !nextIsTransition) {
        old->onExit();
        old->cleanup();
    }
    if (auto* transition = dynamic_cast<TransitionScene*>(next.get())) transition->setOutScene(old.get());
    m_runningScene = next;
    updateDispatcherRoots();
    if (!m_nextFromTransition) next->onEnter();
    m_nextFromTransition = false;
}

void Director::setNotificationNode(Node* node)
{
    if (m_notificationNode) {
        m_notificationNode->onExit();
        m_notificationNode->cleanup();
    }
    m_notificationNode.reset(node);
    if (node) node->onEnter();
    updateDispatcherRoots();
}

void Director::updateDispatcherRoots()
{
    m_eventDispatcher.setRoots({m_runningScene.get(), m_notificationNode.get()});
}

void Director::runOnGameThread(std::function<void()> task)
{
    std::lock_guard<std::mutex> lock(m_tasksMutex);
    m_tasks.push_back(std::move(task));
}

void Director::drawScene(Renderer& renderer)
{
    if (m_runningScene) m_runningScene->visit(renderer, AffineTransform::IDENTITY);
    if (m_notificationNode) m_notificationNode->visit(renderer, AffineTransform::IDENTITY);
}

void Director::shutdown()
{
    // The scene exits while the services are still filled, before they are emptied below.
    if (m_runningScene) {
        m_runningScene->onExit();
        m_runningScene->cleanup();
    }
    m_nextScene.reset();
    m_runningScene.reset();
    setNotificationNode(nullptr);
    {
        std::lock_guard<std::mutex> lock(m_tasksMutex);
        m_tasks.clear();
    }
    AutoreleasePool::getInstance().drain();
    m_actionManager.removeAllActions();
    m_scheduler.unscheduleAll();
    m_eventDispatcher.removeAllEventListeners();
    m_eventDispatcher.setEnabled(true);
    m_textureCache.removeAllTextures();
    Texture2D::setDecodeAhead(false);
    // Drains again for objects that clearing the services may have put in the pool.
    AutoreleasePool::getInstance().drain();
    m_animating = true;
    m_totalTime = 0.0;
    m_frames = 0;
    ++m_shutdowns;
}

} // namespace eng
