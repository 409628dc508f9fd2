#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace imagekit
{

// A colour with straight (not premultiplied) alpha, every channel 0 to 1.
struct Color
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

// 0xRRGGBB, opaque.
inline Color Hex(uint32_t rgb, float alpha = 1.0f)
{
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
            alpha};
}

inline float Clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

inline float Mix(float a, float b, float t)
{
    return a + (b - a) * t;
}

// Colour channels and alpha mixed alike.
inline Color Mix(const Color& a, const Color& b, float t)
{
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

// The colour's channels times k (alpha kept), clamped.
inline Color Shade(const Color& c, float k)
{
    return {Clamp01(c.r * k), Clamp01(c.g * k), Clamp01(c.b * k), c.a};
}

inline Color WithAlpha(const Color& c, float alpha)
{
    return {c.r, c.g, c.b, alpha};
}

// Hue in turns (0 to 1), saturation and value 0 to 1.
inline Color Hsv(float hue, float saturation, float value, float alpha = 1.0f)
{
    const float h = (hue - std::floor(hue)) * 6.0f;
    const float f = h - std::floor(h);
    const float p = value * (1.0f - saturation);
    const float q = value * (1.0f - saturation * f);
    const float t = value * (1.0f - saturation * (1.0f - f));
    switch (static_cast<int>(h) % 6)
    {
    case 0:
        return {value, t, p, alpha};
    case 1:
        return {q, value, p, alpha};
    case 2:
        return {p, value, t, alpha};
    case 3:
        return {p, q, value, alpha};
    case 4:
        return {t, p, value, alpha};
    default:
        return {value, p, q, alpha};
    }
}

// Smooth Hermite step from 0 at edge0 to 1 at edge1.
inline float SmoothStep(float edge0, float edge1, float x)
{
    const float t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

} // namespace imagekit
