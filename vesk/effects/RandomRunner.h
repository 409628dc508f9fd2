#pragma once

#include "vesk/core/ptr.h"
#include "vesk/effects/Spawner.h"
#include "vesk/math/Vec2.h"

#include <cstdint>
#include <vector>

namespace effects
{

// Every period of system time after its start, starts "count" clones of one prototype at
// successive points around its position, from a random first point on, "cycles_count" times in
// all unless it loops. Lives while it loops, runs or has children.
class RandomRunner : public Spawner
{
public:
    // The spawner's settings, the offsets of the first "points" and the prototype, a plain
    // container made of the first "running_effect".
    explicit RandomRunner(const TiXmlElement& element);
    RandomRunner(const RandomRunner& other) = default;

    // Every setting, counter and point, the same prototype, no children.
    std::unique_ptr<Effect> Clone() const override;

    const std::vector<math::Vec2>& GetPoints() const { return m_points; }
    const core::ptr<Effect>& GetPrototype() const { return m_prototype; }
    uint32_t GetNextPoint() const { return m_nextPoint; }

    static std::unique_ptr<Effect> Create(const TiXmlElement& element);
    static void Register();

protected:
    void OnStart() override;
    std::unique_ptr<Effect> NextClone() override;

private:
    uint32_t m_nextPoint = 0;
    std::vector<math::Vec2> m_points;
    core::ptr<Effect> m_prototype;
};

} // namespace effects
