/*
 * Reads emission settings from XML and, while running, creates randomised particles in the
 * currently active particle system. OnStart records the frame-clock start and, for a one-shot
 * emitter with no delay, emits at once. Otherwise UpdateAt emits once after the delay, or every
 * period once the delay has passed. Emit draws each particle's energy, offset, heading, speed,
 * spin and accelerations from the configured ranges. Clone copies the settings and clones the
 * children, and leaves the copy stopped with its times reset.
 */
#include "vesk/effects/ParticleEmitter.h"

#include "vesk/core/Clock.h"
#include "vesk/core/Convert.h"
#include "vesk/core/Random.h"
#include "vesk/effects/ActiveParticleSystem.h"
#include "vesk/effects/EffectFactory.h"
#include "vesk/effects/Particle.h"
#include "vesk/effects/ParticleSystem.h"
#include "vesk/effects/Transform.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace effects
{
namespace
{
// Converts degrees to radians.
constexpr float kDegrees = 2.0f * 3.1415927f / 360.0f;

void ReadFloat(const TiXmlElement* element, const char* name, float& value)
{
    // A missing child element leaves the value at its default.
    if (!element)
        return;
    if (const char* text = element->Attribute(name))
        value = core::ParseFloat(text);
}

// "name" sets both ends, "name_min" both again, "name_max" then the upper one.
void ReadRange(const TiXmlElement* element, const std::string& name, float& lo, float& hi)
{
    float value = 0.0f;
    // Unlike ReadFloat, this needs a non-null element. For example, radial="3" radial_max="5"
    // gives lo 3 and hi 5, while radial_min="1" alone gives 1 and 1.
    for (const std::string& both : {name, name + "_min"})
        if (const char* text = element->Attribute(both.c_str()))
        {
            value = core::ParseFloat(text);
            lo = value;
            hi = value;
        }
    ReadFloat(element, (name + "_max").c_str(), hi);
}

// Clamps before casting: NaN gives 0, and values beyond the int range give plus or minus
// 2147483647.
int Truncated(float value)
{
    // Out-of-range floats would make the conversion undefined.
    if (std::isnan(value))
        return 0;
    if (value < -2147483520.0f)
        return -2147483647;
    if (value > 2147483520.0f)
        return 2147483647;
    return static_cast<int>(value);
}
} // namespace

ParticleEmitter::ParticleEmitter(const TiXmlElement& element) : Effect(element)
{
    if (const TiXmlElement* position = element.FirstChildElement("position"))
        m_position = math::Rect(position);
    if (const TiXmlElement* speed = element.FirstChildElement("speed"))
    {
        float direction = 0.0f;
        float spread = 360.0f;
        ReadFloat(speed, "direction", direction);
        ReadFloat(speed, "spread", spread);
        m_direction = direction * kDegrees;
        // The spread is stored as a half-angle, so headings fall within direction plus or minus
        // that half; the default 360 gives the full circle.
        m_halfSpread = spread * kDegrees * 0.5f;
        ReadFloat(speed, "min", m_speedMin);
        ReadFloat(speed, "max", m_speedMax);
    }
    if (const TiXmlElement* spin = element.FirstChildElement("spin"))
    {
        ReadFloat(spin, "min", m_spinMin);
        ReadFloat(spin, "max", m_spinMax);
    }
    if (const TiXmlElement* acceleration = element.FirstChildElement("acceleration"))
    {
        m_acceleration = math::Rect(acceleration);
        ReadRange(acceleration, "radial", m_radialMin, m_radialMax);
        ReadRange(acceleration, "tangential", m_tangentialMin, m_tangentialMax);
    }
    if (const char* count = element.Attribute("count"))
        m_count = core::ParseUInt(count);
    if (const char* period = element.Attribute("period"))
    {
        // Any value other than "once" is parsed as a period and turns on periodic emission.
        m_once = std::string(period) == "once";
        if (!m_once)
            m_period = core::ParseUInt(period);
    }
    if (const char* delay = element.Attribute("delay"))
        m_delay = core::ParseUInt(delay);
    ReadRange(&element, "energy", m_energyMin, m_energyMax);
}

std::unique_ptr<Effect> ParticleEmitter::Clone() const
{
    auto clone = std::make_unique<ParticleEmitter>(*this);
    clone->Children().clear();
    clone->CloneChildren(*this);
    // The clone starts stopped with its times zeroed; OnStart sets them afresh.
    clone->SetRunning(false);
    clone->m_start = 0;
    clone->m_periodStart = 0;
    return clone;
}

void ParticleEmitter::OnStart()
{
    // The delay and the period both run on the frame clock, so that the first periodic emission
    // comes at start + delay + period.
    m_start = core::Clock::Get().Now();
    m_periodStart = m_start;
    // With a delay, the one-shot emission is left to UpdateAt.
    if (m_once && m_delay == 0)
    {
        Emit(m_count);
        SetRunning(false);
    }
}

void ParticleEmitter::UpdateAt(uint32_t now)
{
    if (!IsRunning())
        return;
    if (m_once)
    {
        // The unsigned difference still measures the delay correctly if the clock wraps between
        // start and now.
        if (now - m_start >= m_delay)
        {
            Emit(m_count);
            SetRunning(false);
        }
        return;
    }
    // Example: with delay 500, period 1000 and start 0, at now 1200 shifted is 700 and elapsed is
    // 700, so nothing is emitted. At 1500, elapsed reaches 1000: particles are emitted,
    // m_periodStart becomes 1000, and the next emission comes at 2500.
    const uint32_t shifted = now - m_delay;
    const uint32_t elapsed = shifted - m_periodStart;
    // Before the delay has run out the shifted time lies before the period's start.
    if (static_cast<int32_t>(elapsed) < 0 || elapsed < m_period)
        return;
    m_periodStart = shifted;
    Emit(m_count);
}

void ParticleEmitter::Emit(uint32_t count)
{
    // A corrupt count must not ask for gigabytes of particles.
    count = std::min(count, kMaxCount);
    // With no active system the particles are dropped, not queued.
    ParticleSystem* system = ActiveParticleSystem::Get();
    if (!system)
        return;
    core::Random& random = core::Random::Get();
    const math::Vec2 origin =
        CurrentTransform().GetMatrix().TransformPoint2({1.0f, 1.0f}) + GetPosition();
    for (uint32_t i = 0; i < count; ++i)
    {
        Particle particle;
        particle.radial = random.RandomFloat(m_radialMin, m_radialMax);
        particle.tangential = random.RandomFloat(m_tangentialMin, m_tangentialMax);
        particle.energy = random.RandomFloat(m_energyMin, m_energyMax);
        particle.initialEnergy = particle.energy;
        particle.position.x = origin.x + random.RandomFloat(m_position.left, m_position.right);
        particle.position.y = origin.y + random.RandomFloat(m_position.top, m_position.bottom);
        particle.spin = random.RandomFloat(m_spinMin, m_spinMax);
        // A heading in radians and a speed, turned into a velocity by cosine and sine.
        const double heading =
            random.RandomFloat(m_direction - m_halfSpread, m_direction + m_halfSpread);
        const double speed = random.RandomFloat(m_speedMin, m_speedMax);
        particle.velocity.x = static_cast<float>(std::cos(heading) * speed);
        particle.velocity.y = static_cast<float>(std::sin(heading) * speed);
        // Acceleration components are whole numbers drawn between the truncated edges of the
        // rectangle.
        particle.acceleration.x = static_cast<float>(
            random.RandomInt(Truncated(m_acceleration.left), Truncated(m_acceleration.right)));
        particle.acceleration.y = static_cast<float>(
            random.RandomInt(Truncated(m_acceleration.top), Truncated(m_acceleration.bottom)));
        particle.angle = 0.0f;
        // A particle born without energy is refused by the system.
        system->AddParticle(particle);
    }
}

std::unique_ptr<Effect> ParticleEmitter::Create(const TiXmlElement& element)
{
    return std::make_unique<ParticleEmitter>(element);
}

void ParticleEmitter::Register()
{
    // Both tags map to the same creator.
    EffectFactory::Get().Register("particle_emitter", &ParticleEmitter::Create);
    EffectFactory::Get().Register("emitter", &ParticleEmitter::Create);
}

} // namespace effects
