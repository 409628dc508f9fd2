/*
 * Moves a point from the effect's position toward a fixed target at a constant speed, and makes
 * the children follow it. UpdateAt steps the point by the elapsed milliseconds times the speed. It
 * then updates the children inside a TransformScope holding the offset from the position, and Draw
 * draws them under a world matrix with the same offset. OnStart resets the point and the clock,
 * and Clone gives its copy children of its own.
 */
#include "vesk/effects/FlyEffect.h"

#include "vesk/core/Clock.h"
#include "vesk/core/Convert.h"
#include "vesk/core/Log.h"
#include "vesk/effects/EffectFactory.h"
#include "vesk/effects/TransformScope.h"
#include "vesk/render/Render.h"
#include "vesk/render/WorldMatrixScope.h"

#include <tinyxml.h>

#include <cmath>

namespace effects
{

namespace
{

// Closer than this (squared) to the target counts as arrived.
constexpr float kArrivedSquared = 5.0f;

void ReadFloat(const TiXmlElement& element, const char* name, float& value)
{
    // A missing attribute leaves the caller's default untouched.
    if (const char* text = element.Attribute(name))
        value = core::ParseFloat(text);
}

} // namespace

FlyEffect::FlyEffect(const TiXmlElement& element)
    : Effect(element), m_lastTime(core::Clock::Get().Now())
{
    ReadFloat(element, "speed", m_speed);
    ReadFloat(element, "to_x", m_target.x);
    ReadFloat(element, "to_y", m_target.y);
    const math::Vec2& position = GetPosition();
    core::Log::Get().Printf("FlyEffect created at: %f, %f (%f, %f)", position.x, position.y,
                            m_target.x, m_target.y);
}

std::unique_ptr<Effect> FlyEffect::Clone() const
{
    auto clone = std::make_unique<FlyEffect>(*this);
    // The copy shares the children; a clone flies clones of its own.
    clone->Children().clear();
    clone->CloneChildren(*this);
    // Without this, the clone's first step would cover all the time since the original last
    // updated.
    clone->m_lastTime = core::Clock::Get().Now();
    return clone;
}

void FlyEffect::OnStart()
{
    m_current = GetPosition();
    m_lastTime = core::Clock::Get().Now();
}

void FlyEffect::UpdateAt(uint32_t now)
{
    math::Vec2 direction = m_target - m_current;
    const float length = std::sqrt(direction.LengthSquared());
    // A zero-length direction stays the zero vector, so a point already on the target does not
    // move.
    if (length > 1e-8f)
        direction = direction * (1.0f / length);
    // The unsigned subtraction stays right across a clock wrap. For example, 50 ms at speed 200
    // gives 50 / 1000 * 200 = 10 units.
    const float step = static_cast<float>(now - m_lastTime) / 1000.0f * m_speed;
    m_lastTime = now;
    // Not clamped: a long step overshoots and the next one comes back.
    m_current = m_current + direction * step;

    const math::Vec2 offset = m_current - GetPosition();
    Transform transform;
    transform.SetMatrix(math::Matrix4::Translation(offset.x, offset.y, 0.0f));
    const TransformScope scope(transform);
    UpdateChildren(now);
}

void FlyEffect::Draw()
{
    const math::Vec2 offset = m_current - GetPosition();
    const render::WorldMatrixScope matrix(render::Render::Get().GetImplementation(), GetPosition(),
                                          math::Matrix4::Translation(offset.x, offset.y, 0.0f));
    DrawChildren();
}

bool FlyEffect::IsAlive() const
{
    return (m_current - m_target).LengthSquared() >= kArrivedSquared && !GetChildren().empty();
}

std::unique_ptr<Effect> FlyEffect::Create(const TiXmlElement& element)
{
    return std::make_unique<FlyEffect>(element);
}

void FlyEffect::Register()
{
    EffectFactory::Get().Register("fly", &FlyEffect::Create);
}

} // namespace effects
