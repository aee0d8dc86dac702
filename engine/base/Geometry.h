/*
 * Stores coordinates in float and works by value, so results are new objects except for the
 * compound assignments of Vec2. Rect is built from a Vec2 origin and a Size, and its edge getters
 * feed the hit and overlap tests. AffineTransform maps points with apply; concat chains two
 * transforms, inverse undoes one, and applyToRect sends a rectangle's corners through apply and
 * boxes the result.
 */
#pragma once
// Plain value types of the scene graph: points, sizes, rectangles and 2D affine
// transforms. Units are design points; y grows upwards.

#include <cmath>
#include <type_traits>

namespace engine {

// Lets a constructor take mixed types, such as an int and a double, without a cast.
template <class T>
concept Arithmetic = std::is_arithmetic_v<T>;

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    // Any numbers: game code computes in double, the scene graph keeps float.
    constexpr Vec2(Arithmetic auto x_, Arithmetic auto y_)
        : x(static_cast<float>(x_)), y(static_cast<float>(y_)) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
    // Compares each axis by itself, so the accepted area is a square: with tolerance 1, (0, 0)
    // equals (1, 1) although their distance is about 1.41.
    bool fuzzyEquals(Vec2 o, float tolerance) const {
        return std::fabs(x - o.x) <= tolerance && std::fabs(y - o.y) <= tolerance;
    }
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(Arithmetic auto w, Arithmetic auto h)
        : width(static_cast<float>(w)), height(static_cast<float>(h)) {}
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(Arithmetic auto x, Arithmetic auto y, Arithmetic auto w, Arithmetic auto h)
        : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    float getMinX() const { return origin.x; }
    float getMaxX() const { return origin.x + size.width; }
    float getMidX() const { return origin.x + size.width / 2; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    float getMidY() const { return origin.y + size.height / 2; }
    Vec2 center() const { return {getMidX(), getMidY()}; }
    // Edges are inside: a point on the border hits.
    bool containsPoint(Vec2 p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    bool intersectsRect(const Rect& r) const {
        // Apart only when a strict gap lies between them on one axis, so touching edges count: x
        // spans 0..10 and 10..20 intersect.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this after other: (this * other)(p) == this(other(p))
    AffineTransform concat(const AffineTransform& o) const {
        // The last two entries are apply() of the other's offset: a scale by 2 after a move by (5,
        // 0) moves by (10, 0).
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // A singular transform (a zero scale) inverts to the identity.
    AffineTransform inverse() const {
        float det = a * d - b * c;
        if (det == 0) return {};
        float inv = 1.0f / det;
        // The offset is the old one sent through the inverted linear part and negated: a = 2, d =
        // 1, tx = 10 gives det 2 and a new tx of -5.
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    Rect applyToRect(const Rect& r) const;
};

// Gives the axis-aligned box around the moved corners. All four are needed, since a rotation or
// negative scale changes which corner is outermost: the quarter turn (x, y) to (-y, x) takes a 4
// by 2 rectangle at the origin to x -2..0, y 0..4.
inline Rect AffineTransform::applyToRect(const Rect& r) const {
    Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                 apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::fmin(minX, q.x);
        maxX = std::fmax(maxX, q.x);
        minY = std::fmin(minY, q.y);
        maxY = std::fmax(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
