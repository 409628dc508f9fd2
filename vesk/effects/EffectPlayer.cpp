/*
 * Holds shared handles to played effects in start order. Update walks them by index, collects the
 * dead and erases them after the walk. The free helpers ignore empty handles.
 */
#include "vesk/effects/EffectPlayer.h"

#include "vesk/effects/Effect.h"

namespace effects
{

void EffectPlayer::Play(const core::ptr<Effect>& effect)
{
    if (!effect)
        return;
    // Started before it is kept, with the player's silent flag at this moment.
    effect->Start(m_silent);
    m_effects.push_back(effect);
}

core::ptr<Effect> EffectPlayer::PlayAndKeep(const core::ptr<Effect>& effect)
{
    Play(effect);
    return effect;
}

void EffectPlayer::PlayInSlot(const core::ptr<Effect>& effect,
                              const core::ptr<core::ptr<Effect>>& slot)
{
    // Stopping only clears running flags, so an old effect played here stays in the list until
    // IsAlive answers false.
    if (slot)
        ReplaceEffect(*slot, effect);
    Play(effect);
}

void EffectPlayer::Update()
{
    // Removal waits for the end of the walk; the held handle keeps an effect alive through its
    // own update even if its other holders let go meanwhile.
    std::vector<core::ptr<Effect>> dead;
    for (size_t i = 0; i < m_effects.size(); ++i)
    {
        const core::ptr<Effect> effect = m_effects[i];
        effect->Update();
        if (!effect->IsAlive())
            dead.push_back(effect);
    }
    for (const core::ptr<Effect>& gone : dead)
    {
        // Each dead entry erases one matching handle, so a handle played twice and found dead
        // twice loses both copies.
        for (auto it = m_effects.begin(); it != m_effects.end(); ++it)
        {
            if (*it == gone)
            {
                m_effects.erase(it);
                break;
            }
        }
    }
}

void EffectPlayer::Draw() const
{
    for (size_t i = 0; i < m_effects.size(); ++i)
    {
        const core::ptr<Effect> effect = m_effects[i];
        effect->Draw();
    }
}

void SetEffectPosition(const core::ptr<Effect>& effect, const math::Vec2& point)
{
    if (effect)
        effect->SetPosition(point);
}

void StopEffect(const core::ptr<Effect>& effect)
{
    if (effect)
        effect->Stop();
}

void ReplaceEffect(core::ptr<Effect>& effect, const core::ptr<Effect>& replacement)
{
    StopEffect(effect);
    // The slot's previous effect stays alive only through other handles to it.
    effect = replacement;
}

} // namespace effects
