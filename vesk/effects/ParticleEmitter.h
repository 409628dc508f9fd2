#pragma once

#include "vesk/effects/Effect.h"
#include "vesk/math/Rect.h"

#include <cstdint>
#include <memory>

namespace effects
{

// Emits particles with randomised energy, position, direction, speed, acceleration and spin into
// the active particle system, once or periodically. Its own children are never updated or drawn.
class ParticleEmitter : public Effect
{
public:
    // The most particles one emission makes.
    static constexpr uint32_t kMaxCount = 65536;

    ParticleEmitter() = default;
    explicit ParticleEmitter(const TiXmlElement& element);

    std::unique_ptr<Effect> Clone() const override;
    void UpdateAt(uint32_t now) override;
    void Draw() override {}
    bool IsAlive() const override { return IsRunning(); }

    // n particles (at most kMaxCount) into the active system; nothing without one.
    void Emit(uint32_t count);

    uint32_t GetCount() const { return m_count; }
    bool IsOnce() const { return m_once; }
    uint32_t GetPeriod() const { return m_period; }
    uint32_t GetDelay() const { return m_delay; }

    // One creator for "particle_emitter" and "emitter".
    static std::unique_ptr<Effect> Create(const TiXmlElement& element);
    static void Register();

protected:
    void OnStart() override;

private:
    uint32_t m_start = 0;
    math::Rect m_position;
    float m_direction = 0.0f;
    float m_halfSpread = 3.1415927f;
    float m_speedMin = 100.0f;
    float m_speedMax = 100.0f;
    math::Rect m_acceleration;
    uint32_t m_count = 0;
    // Frame-clock time of the last periodic emission, less the delay.
    uint32_t m_periodStart = 0;
    uint32_t m_period = 0;
    bool m_once = true;
    float m_energyMin = 2.0f;
    float m_energyMax = 2.0f;
    float m_radialMin = 0.0f;
    float m_radialMax = 0.0f;
    float m_tangentialMin = 0.0f;
    float m_tangentialMax = 0.0f;
    float m_spinMin = 0.0f;
    float m_spinMax = 0.0f;
    uint32_t m_delay = 0;
};

} // namespace effects
