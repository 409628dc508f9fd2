#pragma once

#include "vesk/math/Vec2.h"

#include <vector>

namespace math
{

// A one-dimensional cubic spline through (x, y) keys, clamped to slope 1 at both ends. Keys are
// gathered first and fitted once by Build; Evaluate reads the fitted segments only.
class Spline
{
public:
    void AddKey(float x, float y) { m_keys.push_back({x, y}); }
    void AddKey(const Vec2& key) { m_keys.push_back(key); }
    // The fitted coefficients stay until the next Build.
    void Clear() { m_keys.clear(); }

    // Sorts the keys by x and fits the segments; fewer than two keys fit all zeros.
    void Build();
    // Beyond the outer knots the first or last segment's cubic extrapolates. A spline without
    // fitted segments gives 0.
    float Evaluate(float x) const;

    const std::vector<Vec2>& Keys() const { return m_keys; }
    const std::vector<float>& Knots() const { return m_knots; }

private:
    std::vector<Vec2> m_keys;
    std::vector<float> m_a;
    std::vector<float> m_b;
    std::vector<float> m_c;
    std::vector<float> m_d;
    std::vector<float> m_knots;
};

} // namespace math
