#pragma once

#include "vesk/core/Timer.h"
#include "vesk/effects/Effect.h"

#include <cstdint>
#include <memory>

namespace effects
{

// The part the random effect and the random runner share: every period of system time after its
// start, adds "count" clones as its children, "cycles_count" times in all unless it loops. Lives
// while it loops, runs or has children. A kind says only which clone comes next.
class Spawner : public Effect
{
public:
    // "loop", "period" (ms, 1000), "count" (0, at most 65,536) and "cycles_count" (1); not the
    // base's position or children.
    explicit Spawner(const TiXmlElement& element);
    Spawner(const Spawner& other) = default;

    // Spawns once a period has passed while running, then updates the children.
    void UpdateAt(uint32_t now) override;
    bool IsAlive() const override;

protected:
    // Starts counting cycles and periods afresh.
    void OnStart() override;
    // One cycle's clones; each is started here only when startClones is set (a start in progress
    // reaches them by itself). The run ends after the last cycle.
    void SpawnCycle(bool startClones);
    // The next clone, already placed; null when there is nothing to clone.
    virtual std::unique_ptr<Effect> NextClone() = 0;

private:
    bool m_loop = false;
    uint32_t m_period = 1000;
    uint32_t m_count = 0;
    uint32_t m_cyclesCount = 1;
    uint32_t m_cycle = 0;
    core::Timer m_timer;
};

} // namespace effects
