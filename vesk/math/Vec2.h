#pragma once

class TiXmlElement;

namespace math
{

// A point or offset in view units (x to the right, y downwards).
struct Vec2
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float vx, float vy) : x(vx), y(vy) {}
    // Reads the attributes "x" and "y"; a missing attribute (or a null element) leaves 0.
    explicit Vec2(const TiXmlElement* element);

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2& operator+=(const Vec2& o) { return *this = *this + o; }
    Vec2& operator-=(const Vec2& o) { return *this = *this - o; }
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    float Length() const;
    constexpr float LengthSquared() const { return x * x + y * y; }

    static const Vec2 Zero;
    static const Vec2 UnitX;
    static const Vec2 UnitY;
    static const Vec2 NegUnitX;
    static const Vec2 NegUnitY;
    static const Vec2 One;
};

inline constexpr Vec2 Vec2::Zero{0.0f, 0.0f};
inline constexpr Vec2 Vec2::UnitX{1.0f, 0.0f};
inline constexpr Vec2 Vec2::UnitY{0.0f, 1.0f};
inline constexpr Vec2 Vec2::NegUnitX{-1.0f, 0.0f};
inline constexpr Vec2 Vec2::NegUnitY{0.0f, -1.0f};
inline constexpr Vec2 Vec2::One{1.0f, 1.0f};

// a + t * (b - a) per component; t is not clamped.
constexpr Vec2 Lerp(const Vec2& a, const Vec2& b, float t)
{
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

} // namespace math
