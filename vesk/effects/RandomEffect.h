#pragma once

#include "vesk/core/ptr.h"
#include "vesk/effects/Spawner.h"

#include <vector>

namespace effects
{

// Every period, starts "count" clones of randomly chosen prototypes as its children: at once on
// start, then at each period of system time, "cycles_count" times in all unless it loops. Lives
// while it loops, runs or has children.
class RandomEffect : public Spawner
{
public:
    // The spawner's settings, "no_move" and the prototypes from the first "running_effects".
    explicit RandomEffect(const TiXmlElement& element);
    RandomEffect(const RandomEffect& other) = default;

    // Every setting and counter, the same prototypes, no children.
    std::unique_ptr<Effect> Clone() const override;

    const std::vector<core::ptr<Effect>>& GetPrototypes() const { return m_prototypes; }

    static std::unique_ptr<Effect> Create(const TiXmlElement& element);
    static void Register();

protected:
    void OnStart() override;
    std::unique_ptr<Effect> NextClone() override;

private:
    bool m_noMove = false;
    std::vector<core::ptr<Effect>> m_prototypes;
};

} // namespace effects
