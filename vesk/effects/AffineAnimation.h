#pragma once

#include "vesk/core/ptr.h"
#include "vesk/effects/Transform.h"
#include "vesk/math/Color.h"
#include "vesk/math/Spline.h"
#include "vesk/math/Vec2.h"

#include <array>
#include <cstdint>
#include <vector>

class TiXmlElement;

namespace io
{
class IStream;
}

namespace effects
{

// Keyframes of scale, move, rotation about a pivot and colour, evaluated for a time that the
// caller measures from the animation's start. Read only once loaded, so users may share one.
class AffineAnimation
{
public:
    struct Key
    {
        uint32_t tm = 0;
        // Zero, not one: a key without "scale" collapses what it transforms to a point.
        math::Vec2 scale;
        math::Vec2 move;
        float angle = 0.0f; // radians
        math::Vec2 pivot;
        math::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    };

    AffineAnimation() = default;
    explicit AffineAnimation(const TiXmlElement& element);
    // Parses the whole stream as an XML text whose root is "animation". An empty or closed
    // stream gives an empty animation; a parse error logs "Error loading animation: animation
    // : ..." and gives an empty one.
    explicit AffineAnimation(const core::ptr<io::IStream>& stream);

    // Reads "loop", "delay" and appends the "key" children to the keys already held.
    void Load(const TiXmlElement& element);
    // Appends; the duration grows to the key's time.
    void AddKey(const Key& key);

    // The transform at elapsed ms after the start: identity and opaque white until a pair of
    // keys encloses the animation's local time.
    void Evaluate(uint32_t elapsed, Transform& result) const;
    math::Matrix4 EvaluateMatrix(uint32_t elapsed) const;

    // Fits the five splines to whatever keys they were given; evaluation does not use them.
    void BuildSplines();
    std::array<math::Spline, 5>& Splines() { return m_splines; }

    const std::vector<Key>& GetKeys() const { return m_keys; }
    // The largest key time; the delay is not part of it.
    uint32_t GetDuration() const { return m_duration; }
    bool IsLooping() const { return m_loop; }
    uint32_t GetDelay() const { return m_delay; }

private:
    uint32_t LocalTime(uint32_t elapsed) const;

    std::vector<Key> m_keys;
    uint32_t m_duration = 0;
    bool m_loop = false;
    uint32_t m_delay = 0;
    std::array<math::Spline, 5> m_splines;
};

} // namespace effects
