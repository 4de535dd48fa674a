#pragma once

#include "engine/base/Geometry.hpp"
#include "engine/base/Ref.hpp"

namespace eng {

// One finger (or the mouse) on the screen, in design points of the visible window (y up).
class Touch : public Ref {
public:
    Touch(int id, const Vec2& location) : m_id(id), m_start(location), m_previous(location), m_location(location) {}

    int getId() const { return m_id; }
    const Vec2& getLocation() const { return m_location; }
    const Vec2& getPreviousLocation() const { return m_previous; }
    const Vec2& getStartLocation() const { return m_start; }
    // Moves the touch (the dispatcher calls it before delivering a move or an end).
    void setLocation(const Vec2& location)
    {
        m_previous = m_location;
        m_location = location;
    }

private:
    int m_id;
    Vec2 m_start;
    Vec2 m_previous;
    Vec2 m_location;
};

} // namespace eng
