/*
 * Runs a timed change between two scenes, held as m_out and m_in, and draws it as a fade through
 * black. Entering switches event dispatch off and starts the incoming scene before the outgoing
 * one has left; update counts time until finish retires the outgoing scene and hands the other to
 * the director.
 */
#include "engine/scene/TransitionFade.hpp"

#include "engine/actions/Action.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/Director.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

bool TransitionScene::initWithScene(float duration, Scene* in)
{
    if (!in || !Scene::init()) return false;
    m_in.reset(in);
    m_duration = duration;
    return true;
}

float TransitionScene::getProgress() const
{
    // A zero duration counts as complete, which also avoids dividing by zero.
    return m_duration <= 0.0f ? 1.0f : std::min(1.0f, m_elapsed / m_duration);
}

void TransitionScene::onEnter()
{
    Scene::onEnter();
    Director::getInstance().getEventDispatcher().setEnabled(false);
    m_in->onEnter();
    scheduleUpdate();
}

void TransitionScene::update(float dt)
{
    if (m_finished) return;
    m_elapsed += dt;
    if (m_elapsed >= m_duration - Action::TIME_EPSILON) finish();
}

void TransitionScene::finish()
{
    // Set first, so that an onExit reached through finishTransition does not take the incoming
    // scene out as well.
    m_finished = true;
    unscheduleUpdate();
    if (m_out) {
        m_out->onExit();
        m_out->cleanup();
        m_out.reset();
    }
    Director::getInstance().getEventDispatcher().setEnabled(true);
    Director::getInstance().finishTransition(m_in.get());
}

void TransitionScene::onExit()
{
    Scene::onExit();
    if (!m_finished) {
        // Ended early (the program quits): both scenes leave with it.
        if (m_out && m_out->isRunning()) m_out->onExit();
        if (m_in && m_in->isRunning()) m_in->onExit();
        Director::getInstance().getEventDispatcher().setEnabled(true);
    }
}

TransitionFade* TransitionFade::create(float duration, Scene* scene)
{
    return createAutoreleasedBy<TransitionFade>([&](TransitionFade& transition) { return transition.initWithScene(duration, scene); });
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentToWorld)
{
    float p = getProgress();
    Scene* shown = p < 0.5f ? m_out.get() : m_in.get();
    if (shown) shown->visit(renderer, parentToWorld);
    // Darkness peaks at p = 0.5, hiding the switch of scenes. At p = 0.25 and at 0.75 it is 0.5,
    // and 127.5 rounds to alpha 128.
    float darkness = p < 0.5f ? p * 2.0f : (1.0f - p) * 2.0f;
    auto alpha = static_cast<std::uint8_t>(std::lround(std::clamp(darkness, 0.0f, 1.0f) * 255.0f));
    Size win = Director::getInstance().getWinSize();
    renderer.drawSolidRect(parentToWorld, Rect(0, 0, win.width, win.height), Color4B(0, 0, 0, alpha));
}

} // namespace eng
