#pragma once

#include "vesk/core/ptr.h"
#include "vesk/gui/DrawableWindow.h"
#include "vesk/gui/WindowType.h"

namespace effects
{
class Effect;
}

namespace gui
{

// A running effect on a screen ("effect"): the window's element read again as an effect,
// placed at the centre of the window's rectangle and started as the window is built, sounds
// included. The effect is updated every frame and drawn while the level of detail is in the
// window's range, without the window's clip, transform, creation animation or colour.
class EffectHolder : public DrawableWindow, public WindowType<EffectHolder>
{
public:
    static constexpr const char* kTypeNames[] = {"effect"};

    explicit EffectHolder(const TiXmlElement* element);
    explicit EffectHolder(const TiXmlNode* node);
    // No effect: it updates and draws nothing.
    EffectHolder(const std::string& name, const math::Rect& rect);
    ~EffectHolder() override;

    // Advances the effect only: no child windows, no "on_update".
    void Update() override;
    void Draw() override;

    const core::ptr<effects::Effect>& GetEffect() const { return m_effect; }

private:
    core::ptr<effects::Effect> m_effect;
};

} // namespace gui
