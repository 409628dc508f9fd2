#pragma once

#include "vesk/core/ptr.h"
#include "vesk/math/Vec2.h"

#include <vector>

namespace effects
{

class Effect;

// Plays effects that nobody else keeps alive: starts each as it is handed over, updates and draws
// them every frame, oldest first, and lets go of each once it is no longer alive.
class EffectPlayer
{
public:
    // Effects started from now on get the flag; those already playing keep theirs.
    void SetSilent(bool silent) { m_silent = silent; }
    bool IsSilent() const { return m_silent; }

    // Starts the effect and keeps it until it dies. An empty handle is ignored.
    void Play(const core::ptr<Effect>& effect);
    // The same, and gives back a handle through which the caller moves or stops the effect.
    core::ptr<Effect> PlayAndKeep(const core::ptr<Effect>& effect);
    // When the slot holds a handle, stops its effect and makes it share the new one; then plays
    // the new effect.
    void PlayInSlot(const core::ptr<Effect>& effect, const core::ptr<core::ptr<Effect>>& slot);

    // Updates every effect from the frame clock and then drops the dead ones.
    void Update();
    // Later effects are drawn over earlier ones.
    void Draw() const;

    const std::vector<core::ptr<Effect>>& GetEffects() const { return m_effects; }

private:
    std::vector<core::ptr<Effect>> m_effects;
    bool m_silent = false;
};

// Moves the effect and all its descendants to the point; an empty handle is left alone.
void SetEffectPosition(const core::ptr<Effect>& effect, const math::Vec2& point);
// Clears the running flags of the effect and its descendants; an empty handle is left alone.
void StopEffect(const core::ptr<Effect>& effect);
// Stops the effect of the first handle, then makes it share the second's (which may be empty).
void ReplaceEffect(core::ptr<Effect>& effect, const core::ptr<Effect>& replacement);

} // namespace effects
