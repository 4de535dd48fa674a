#pragma once

// The small actions that change one property of their target over a duration. They are
// kept together because each is a few lines; every one ends exactly on its target value.

#include "engine/actions/Action.hpp"
#include "engine/base/Geometry.hpp"

#include <cstdint>

namespace eng {

// Moves the target's position to an absolute point.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& to);
    MoveTo* clone() const override { return create(m_duration, m_to); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveTo(float duration, const Vec2& to) : ActionInterval(duration), m_to(to) {}
    Vec2 m_from;
    Vec2 m_to;
};

// Moves the target's position by a distance.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    MoveBy* clone() const override { return create(m_duration, m_delta); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), m_delta(delta) {}
    Vec2 m_from;
    Vec2 m_delta;
};

// Scales the target to absolute horizontal and vertical scales.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float sx, float sy);
    ScaleTo* clone() const override { return create(m_duration, m_toX, m_toY); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), m_toX(sx), m_toY(sy) {}
    float m_fromX = 1, m_fromY = 1, m_toX, m_toY;
};

// Rotates the target to an absolute angle (degrees, clockwise) the short way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    RotateTo* clone() const override { return create(m_duration, m_to); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateTo(float duration, float degrees) : ActionInterval(duration), m_to(degrees) {}
    float m_from = 0, m_delta = 0, m_to;
};

// Rotates the target by an angle (degrees, clockwise).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    RotateBy* clone() const override { return create(m_duration, m_delta); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateBy(float duration, float degrees) : ActionInterval(duration), m_delta(degrees) {}
    float m_from = 0, m_delta;
};

// Fades the target's opacity (through its virtual setOpacity) to a value.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    FadeTo* clone() const override { return create(m_duration, m_to); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, std::uint8_t opacity) : ActionInterval(duration), m_to(opacity) {}

private:
    std::uint8_t m_from = 255;
    std::uint8_t m_to;
};

// Fades to fully opaque.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override { return create(m_duration); }

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// Fades to fully transparent.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override { return create(m_duration); }

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

// Does nothing for a while.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override { return create(m_duration); }
    void update(float) override {}

private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

} // namespace eng
