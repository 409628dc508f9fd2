#pragma once

#include "vesk/core/Timer.h"
#include "vesk/core/ptr.h"
#include "vesk/effects/Effect.h"

#include <cstdint>
#include <vector>

namespace effects
{

// Every period, starts "count" clones of randomly chosen prototypes as its children: at once on
// start, then at each period of system time, "cycles_count" times in all unless it loops. Lives
// while it loops, runs or has children.
class RandomEffect : public Effect
{
public:
    // Not the base's position or children: "loop", "no_move", "period" (ms, 1000), "count" (0, at
    // most 65,536), "cycles_count" (1) and the prototypes from the first "running_effects".
    explicit RandomEffect(const TiXmlElement& element);
    RandomEffect(const RandomEffect& other) = default;

    // Every setting and counter, the same prototypes, no children.
    std::unique_ptr<Effect> Clone() const override;
    void UpdateAt(uint32_t now) override;
    bool IsAlive() const override;

    const std::vector<core::ptr<Effect>>& GetPrototypes() const { return m_prototypes; }
    uint32_t GetCycle() const { return m_cycle; }

    static std::unique_ptr<Effect> Create(const TiXmlElement& element);
    static void Register();

protected:
    void OnStart() override;

private:
    // Adds the clones; started here only when the base's start will not reach them.
    void Spawn(bool startClones);

    bool m_loop = false;
    uint32_t m_period = 1000;
    uint32_t m_count = 0;
    uint32_t m_cyclesCount = 1;
    uint32_t m_cycle = 0;
    core::Timer m_timer;
    bool m_noMove = false;
    std::vector<core::ptr<Effect>> m_prototypes;
};

} // namespace effects
