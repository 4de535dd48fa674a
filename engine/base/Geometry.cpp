#include "engine/base/Geometry.hpp"

namespace eng {

const Vec2 Vec2::ZERO{0.0f, 0.0f};
const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0.0f, 0.0f};
const Vec2 Vec2::ANCHOR_TOP_LEFT{0.0f, 1.0f};
const Vec2 Vec2::ANCHOR_MIDDLE_TOP{0.5f, 1.0f};
const Vec2 Vec2::ANCHOR_MIDDLE_BOTTOM{0.5f, 0.0f};
const Size Size::ZERO{0.0f, 0.0f};
const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};
const AffineTransform AffineTransform::IDENTITY{};

} // namespace eng
