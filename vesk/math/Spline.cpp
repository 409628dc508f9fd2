#include "vesk/math/Spline.h"

#include <algorithm>

namespace math
{

namespace
{
// Two keys at the same x make a segment of zero width; it contributes a flat piece instead of
// dividing by zero.
float Ratio(float numerator, float denominator)
{
    return denominator == 0.0f ? 0.0f : numerator / denominator;
}

void ShellSort(std::vector<Vec2>& keys)
{
    const size_t n = keys.size();
    for (size_t gap = n / 2; gap > 0; gap /= 2)
    {
        for (size_t i = gap; i < n; ++i)
        {
            const Vec2 key = keys[i];
            size_t j = i;
            for (; j >= gap && keys[j - gap].x > key.x; j -= gap)
                keys[j] = keys[j - gap];
            keys[j] = key;
        }
    }
}

// Second derivatives of the spline through the sorted keys whose end slopes are both 1: a
// tridiagonal system solved by elimination from the first key and substitution from the last.
std::vector<float> SecondDerivatives(const std::vector<Vec2>& keys)
{
    const size_t n = keys.size();
    std::vector<float> h(n - 1);
    std::vector<float> s(n - 1);
    for (size_t i = 0; i + 1 < n; ++i)
    {
        h[i] = keys[i + 1].x - keys[i].x;
        s[i] = Ratio(keys[i + 1].y - keys[i].y, h[i]);
    }

    std::vector<float> lower(n, 0.0f);
    std::vector<float> upper(n, 0.0f);
    std::vector<float> rhs(n, 0.0f);
    upper[0] = 1.0f;
    rhs[0] = 6.0f * Ratio(s[0] - 1.0f, h[0]);
    for (size_t i = 1; i + 1 < n; ++i)
    {
        const float width = h[i - 1] + h[i];
        upper[i] = Ratio(h[i], width);
        lower[i] = 1.0f - upper[i];
        rhs[i] = 6.0f * Ratio(s[i] - s[i - 1], width);
    }
    lower[n - 1] = 1.0f;
    rhs[n - 1] = 6.0f * Ratio(1.0f - s[n - 2], h[n - 2]);

    // The diagonal 2 outweighs the off-diagonals (which sum to at most 1), so no pivot vanishes.
    std::vector<float> factor(n);
    std::vector<float> value(n);
    factor[0] = upper[0] / 2.0f;
    value[0] = rhs[0] / 2.0f;
    for (size_t i = 1; i < n; ++i)
    {
        const float pivot = 2.0f - lower[i] * factor[i - 1];
        factor[i] = upper[i] / pivot;
        value[i] = (rhs[i] - lower[i] * value[i - 1]) / pivot;
    }
    std::vector<float> m(n);
    m[n - 1] = value[n - 1];
    for (size_t i = n - 1; i-- > 0;)
        m[i] = value[i] - factor[i] * m[i + 1];
    return m;
}
} // namespace

void Spline::Build()
{
    const size_t n = m_keys.size();
    m_a.assign(n, 0.0f);
    m_b.assign(n, 0.0f);
    m_c.assign(n, 0.0f);
    m_d.assign(n, 0.0f);
    m_knots.assign(n, 0.0f);
    ShellSort(m_keys);
    if (n < 2)
        return;

    const std::vector<float> m = SecondDerivatives(m_keys);
    for (size_t i = 0; i + 1 < n; ++i)
    {
        const float h = m_keys[i + 1].x - m_keys[i].x;
        const float s = Ratio(m_keys[i + 1].y - m_keys[i].y, h);
        m_a[i] = m_keys[i].y;
        m_b[i] = s - h * (2.0f * m[i] + m[i + 1]) / 6.0f;
        m_c[i] = m[i] / 2.0f;
        m_d[i] = Ratio(m[i + 1] - m[i], 6.0f * h);
    }
    m_a[n - 1] = m_keys[n - 1].y;
    for (size_t i = 0; i < n; ++i)
        m_knots[i] = m_keys[i].x;
}

float Spline::Evaluate(float x) const
{
    const size_t n = m_knots.size();
    if (n == 0)
        return 0.0f;
    size_t i = 0;
    if (n >= 2)
    {
        const auto last = m_knots.begin() + static_cast<std::ptrdiff_t>(n - 1);
        const auto below = std::lower_bound(m_knots.begin(), last, x) - m_knots.begin();
        i = below > 0 ? static_cast<size_t>(below - 1) : 0;
    }
    const float t = x - m_knots[i];
    return ((m_d[i] * t + m_c[i]) * t + m_b[i]) * t + m_a[i];
}

} // namespace math
