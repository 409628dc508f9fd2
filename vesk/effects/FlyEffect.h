#pragma once

#include "vesk/effects/Effect.h"

#include <cstdint>

namespace render
{
class IRender;
}

namespace effects
{

// Carries its children in a straight line from its position to a fixed target at a constant
// speed: they are drawn displaced, and effects below that read CurrentTransform while updating
// (particle emitters) see the displacement. Dies near the target or without children.
class FlyEffect : public Effect
{
public:
    // Position and children as every effect, "speed" (units per second, 200), "to_x" and "to_y"
    // (the absolute target, 0). Logs where it flies from and to.
    explicit FlyEffect(const TiXmlElement& element);
    FlyEffect(const FlyEffect& other) = default;

    // Same settings, current point and running flag, fresh clones of the children; its time
    // counts from now.
    std::unique_ptr<Effect> Clone() const override;
    void UpdateAt(uint32_t now) override;
    void Draw() override;
    // Within sqrt(5) of the target counts as arrived.
    bool IsAlive() const override;

    const math::Vec2& GetTarget() const { return m_target; }
    const math::Vec2& GetCurrent() const { return m_current; }
    float GetSpeed() const { return m_speed; }

    static std::unique_ptr<Effect> Create(const TiXmlElement& element);
    static void Register();

protected:
    void OnStart() override;

private:
    uint32_t m_lastTime;
    math::Vec2 m_target;
    math::Vec2 m_current;
    float m_speed = 200.0f;
};

} // namespace effects
