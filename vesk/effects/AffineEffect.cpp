#include "vesk/effects/AffineEffect.h"

#include "vesk/core/Clock.h"
#include "vesk/effects/EffectFactory.h"
#include "vesk/effects/TransformScope.h"
#include "vesk/render/Render.h"
#include "vesk/render/WorldMatrixScope.h"

namespace effects
{

AffineEffect::AffineEffect() = default;

AffineEffect::AffineEffect(const TiXmlElement& element) : Effect(element), m_animation(element) {}

std::unique_ptr<Effect> AffineEffect::Clone() const
{
    auto clone = std::make_unique<AffineEffect>();
    clone->m_animation = m_animation;
    clone->m_startTime = m_startTime;
    // Before the children exist, so that only the clone itself moves: a clone placed under
    // another effect then stays where its original was.
    clone->SetPosition(GetPosition());
    clone->CloneChildren(*this);
    return clone;
}

void AffineEffect::OnStart()
{
    m_startTime = core::Clock::Get().Now();
}

void AffineEffect::UpdateAt(uint32_t now)
{
    m_elapsed = now - m_startTime;
    m_animation.Evaluate(m_elapsed, m_transform);
    // Fly effects and particle emitters below read the transform while they update.
    const TransformScope scope(m_transform);
    UpdateChildren(now);
}

void AffineEffect::Draw()
{
    m_animation.Evaluate(m_elapsed, m_transform);
    const TransformScope scope(m_transform);
    // About the effect's position.
    const render::WorldMatrixScope matrix(render::Render::Get().GetImplementation(), GetPosition(),
                                          m_transform.GetMatrix());
    DrawChildren();
}

bool AffineEffect::IsAlive() const
{
    return m_animation.IsLooping() || m_elapsed <= m_animation.GetDuration();
}

std::unique_ptr<Effect> AffineEffect::Create(const TiXmlElement& element)
{
    return std::make_unique<AffineEffect>(element);
}

void AffineEffect::Register()
{
    EffectFactory::Get().Register("affine", &AffineEffect::Create);
}

} // namespace effects
