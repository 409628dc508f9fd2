#pragma once

#include "vesk/effects/AffineAnimation.h"
#include "vesk/effects/Effect.h"
#include "vesk/effects/Transform.h"

namespace render
{
class IRender;
}

namespace effects
{

// Plays a keyframe animation over its children: their drawing is scaled, rotated and moved about
// the effect's position, and the animation's colour reaches them through CurrentTransform while
// they are updated or drawn. Lives while the animation loops or has not yet run its duration.
class AffineEffect : public Effect
{
public:
    AffineEffect();
    // Position and children as every effect, "loop", "delay" and the "key" children of the
    // animation from the same element.
    explicit AffineEffect(const TiXmlElement& element);

    // Clones the children, copies the animation, the start time and the position; elapsed 0, not
    // running.
    std::unique_ptr<Effect> Clone() const override;
    void UpdateAt(uint32_t now) override;
    void Draw() override;
    bool IsAlive() const override;

    const AffineAnimation& GetAnimation() const { return m_animation; }
    uint32_t GetStartTime() const { return m_startTime; }
    uint32_t GetElapsed() const { return m_elapsed; }
    // The animation's value at the last update or draw.
    const Transform& GetTransform() const { return m_transform; }

    static std::unique_ptr<Effect> Create(const TiXmlElement& element);
    static void Register();

protected:
    void OnStart() override;

private:
    AffineAnimation m_animation;
    uint32_t m_startTime = 0;
    uint32_t m_elapsed = 0;
    Transform m_transform;
};

} // namespace effects
