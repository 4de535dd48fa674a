/*
 * Provides the value types for 2-D layout: points, sizes, rectangles, colours and an affine
 * transform that maps points and rectangles from one coordinate space to another. Transforms are
 * combined with concat and undone with inverse; a rectangle is carried over as the bounding box of
 * its moved corners. The types hold plain numbers and do not normalise them, so a negative size is
 * kept as given.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace eng {

// A point or vector in design points (y grows upward).
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    // Compares exactly, without a tolerance: results that differ only by rounding are unequal.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }
    float length() const { return std::sqrt(x * x + y * y); }

    // These are defined in Geometry.cpp, because the type is still incomplete here and cannot hold
    // a constexpr member of itself.
    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
    static const Vec2 ANCHOR_TOP_LEFT;
    static const Vec2 ANCHOR_MIDDLE_TOP;
    static const Vec2 ANCHOR_MIDDLE_BOTTOM;
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    constexpr Size operator*(float s) const { return {width * s, height * s}; }

    static const Size ZERO;
};

// An axis-aligned rectangle: origin is its bottom-left corner.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}

    float getMinX() const { return origin.x; }
    // This is the right edge only while the width is not negative; with a negative width it lies
    // left of getMinX and containsPoint matches nothing.
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    // Edges included: a point on the border is inside.
    bool containsPoint(const Vec2& p) const
    {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Whether the two share some area (touching edges do not count, nor does an empty rectangle).
    bool intersectsRect(const Rect& o) const
    {
        // The size tests are needed because an empty rectangle can pass the edge tests: one at x =
        // 5 with width 0 lies strictly between the edges 0 and 10.
        return size.width > 0 && size.height > 0 && o.size.width > 0 && o.size.height > 0 && getMaxX() > o.getMinX() &&
               getMinX() < o.getMaxX() && getMaxY() > o.getMinY() && getMinY() < o.getMaxY();
    }
};

struct Color3B {
    // A colour made without arguments is white.
    std::uint8_t r = 255, g = 255, b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(std::uint8_t red, std::uint8_t green, std::uint8_t blue) : r(red), g(green), b(blue) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }

    static const Color3B WHITE;
    static const Color3B BLACK;
};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
};

// A 2-D affine transform: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct AffineTransform {
    // The defaults form the identity, which is what an empty initialiser list yields.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this applied after `inner`: result(p) = this(inner(p)).
    AffineTransform concat(const AffineTransform& inner) const
    {
        // The inner translation goes through this transform's linear part before tx and ty are
        // added. Scaling by 2 after moving by 3 gives tx = 2 * 3 + 0 = 6, so x = 1 lands on 2 * 1
        // + 6 = 8, the same as (1 + 3) * 2.
        return {a * inner.a + c * inner.b,   b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,   b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    // The axis-aligned bounding box of the rectangle once transformed.
    Rect applyToRect(const Rect& rect) const;
    AffineTransform inverse() const
    {
        float det = a * d - b * c;
        // A transform that flattens the plane cannot be undone; the identity is returned instead,
        // so the caller gets no sign of it.
        if (det == 0.0f) return {};
        float inv = 1.0f / det;
        // For scale 2 and tx = 10, det is 4 and the result has a = 0.5 and tx = (0 - 2 * 10) *
        // 0.25 = -5, which takes 14 back to 2.
        return {d * inv, -b * inv, -c * inv, a * inv,
                (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }

    static const AffineTransform IDENTITY;
};

} // namespace eng
