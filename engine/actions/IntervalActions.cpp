/*
 * Animates a node property from the value it has at the start to an end value, apart from
 * DelayTime, which only lets time pass. startWithTarget() must run before update(), as it captures
 * the start value. update() then works from that value and the progress alone, not from the
 * current property, so no error builds up over the frames, but other changes made to the same
 * property meanwhile are overwritten.
 */
#include "engine/actions/IntervalActions.hpp"

#include "engine/scene/Node.hpp"

#include <cmath>

namespace eng {

namespace {

template <typename T>
T* autoreleased(T* action)
{
    action->autorelease();
    return action;
}

// Exactly `to` at the end; eases that overshoot pass progress values beyond 1 on the way.
float lerp(float from, float to, float t) { return t == 1.0f ? to : from + (to - from) * t; }

} // namespace

MoveTo* MoveTo::create(float duration, const Vec2& to) { return autoreleased(new MoveTo(duration, to)); }

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_from = target->getPosition();
}

void MoveTo::update(float t)
{
    m_target->setPosition(Vec2(lerp(m_from.x, m_to.x, t), lerp(m_from.y, m_to.y, t)));
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return autoreleased(new MoveBy(duration, delta)); }

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Read again on each start, so a repeated MoveBy goes on from where the last round ended.
    m_from = target->getPosition();
}

void MoveBy::update(float t)
{
    Vec2 to = m_from + m_delta;
    m_target->setPosition(Vec2(lerp(m_from.x, to.x, t), lerp(m_from.y, to.y, t)));
}

ScaleTo* ScaleTo::create(float duration, float sx, float sy) { return autoreleased(new ScaleTo(duration, sx, sy)); }

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_fromX = target->getScaleX();
    m_fromY = target->getScaleY();
}

void ScaleTo::update(float t) { m_target->setScale(lerp(m_fromX, m_toX, t), lerp(m_fromY, m_toY, t)); }

RotateTo* RotateTo::create(float duration, float degrees) { return autoreleased(new RotateTo(duration, degrees)); }

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // fmod drops whole turns and keeps the sign: 730 becomes 10, and -730 becomes -10.
    m_from = std::fmod(target->getRotation(), 360.0f);
    // Folded into -180..180 to take the shorter way: from 350 to 10 the difference is -340, which
    // becomes 20, so the target turns on to 370, the same direction as 10.
    m_delta = std::fmod(m_to - m_from, 360.0f);
    if (m_delta > 180.0f) m_delta -= 360.0f;
    if (m_delta < -180.0f) m_delta += 360.0f;
}

void RotateTo::update(float t) { m_target->setRotation(m_from + m_delta * t); }

RotateBy* RotateBy::create(float duration, float degrees) { return autoreleased(new RotateBy(duration, degrees)); }

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // No turns are dropped here, so an angle of 720 spins the target twice.
    m_from = target->getRotation();
}

void RotateBy::update(float t) { m_target->setRotation(lerp(m_from, m_from + m_delta, t)); }

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) { return autoreleased(new FadeTo(duration, opacity)); }

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_from = target->getOpacity();
}

void FadeTo::update(float t)
{
    float value = lerp(static_cast<float>(m_from), static_cast<float>(m_to), t);
    // Rounded because a plain cast would cut off the fraction: halfway from 255 to 0 is 127.5,
    // stored as 128.
    m_target->setOpacity(static_cast<std::uint8_t>(std::lround(value)));
}

FadeIn* FadeIn::create(float duration) { return autoreleased(new FadeIn(duration)); }

FadeOut* FadeOut::create(float duration) { return autoreleased(new FadeOut(duration)); }

DelayTime* DelayTime::create(float duration) { return autoreleased(new DelayTime(duration)); }

} // namespace eng
