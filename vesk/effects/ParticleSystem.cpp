/*
 * Holds the particles that emitters add, advances them in UpdateAt and draws them as textured
 * quads from one vertex buffer. UpdateAt first makes this the active system, so children updated
 * afterwards, such as emitters, add to it. It then integrates energy, spin, velocity and position
 * in ticks, removes dead particles and counts births and deaths. Draw makes sure the buffer
 * belongs to the current renderer and is large enough, rebuilds the quads only when QuadsStale
 * says the picture may have changed, and draws the buffer.
 */
#include "vesk/effects/ParticleSystem.h"

#include "vesk/core/Clock.h"
#include "vesk/core/Convert.h"
#include "vesk/effects/ActiveParticleSystem.h"
#include "vesk/effects/EffectFactory.h"
#include "vesk/math/Matrix4.h"
#include "vesk/math/Vec3.h"
#include "vesk/render/ITexture.h"
#include "vesk/render/IVertexBuffer.h"
#include "vesk/render/Render.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>

namespace effects
{
namespace
{
math::Color ReadColor(const TiXmlElement& element, const char* name)
{
    const char* text = element.Attribute(name);
    // A missing colour attribute gives a default-constructed Color.
    return text ? math::Color(text) : math::Color();
}

float ReadFloat(const TiXmlElement& element, const char* name, float fallback)
{
    const char* text = element.Attribute(name);
    return text ? core::ParseFloat(text) : fallback;
}

// A linear blend: life 1 gives start and life 0 gives end. For example, life 0.25 between an end
// red of 0 and a start red of 1 gives 0.25.
math::Color Mix(const math::Color& end, const math::Color& start, float life)
{
    return {end.r + (start.r - end.r) * life, end.g + (start.g - end.g) * life,
            end.b + (start.b - end.b) * life, end.a + (start.a - end.a) * life};
}
} // namespace

ParticleSystem::ParticleSystem() : m_lastUpdate(core::Clock::Get().Now())
{
    EnsureCapacity();
}

ParticleSystem::ParticleSystem(const TiXmlElement& element)
    : Effect(element), m_tile(&element), m_rect(&element), m_lastUpdate(core::Clock::Get().Now()),
      m_startColor(ReadColor(element, "start_color")), m_endColor(ReadColor(element, "end_color")),
      m_startSize(ReadFloat(element, "start_size", 1.0f)),
      m_endSize(ReadFloat(element, "end_size", 1.0f))
{
    EnsureCapacity();
}

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Effect(other), m_tile(other.m_tile), m_rect(other.m_rect),
      m_lastUpdate(core::Clock::Get().Now()), m_particles(other.m_particles),
      m_startColor(other.m_startColor), m_endColor(other.m_endColor),
      m_startSize(other.m_startSize), m_endSize(other.m_endSize), m_growth(other.m_growth)
{
    // The base copy carries the other system's children; clearing them first leaves the clone with
    // fresh clones only.
    Children().clear();
    CloneChildren(other);
    // m_vertices starts empty here, so this makes a new buffer sized for the copied particles.
    EnsureCapacity();
}

ParticleSystem::~ParticleSystem()
{
    // The pointer is cleared only if it still names this system, so a system made active later is
    // left alone.
    if (ActiveParticleSystem::Get() == this)
        ActiveParticleSystem::Set(nullptr);
}

std::unique_ptr<Effect> ParticleSystem::Clone() const
{
    return std::unique_ptr<Effect>(new ParticleSystem(*this));
}

void ParticleSystem::OnStart()
{
    ActiveParticleSystem::Set(this);
}

void ParticleSystem::UpdateAt(uint32_t now)
{
    // Set at every update, so emitters reach whichever system was updated most recently.
    ActiveParticleSystem::Set(this);
    // Elapsed milliseconds become ticks: 400 ms is 0.5 tick, which takes kDecay * 0.5 = 0.5
    // energy.
    const float dt = static_cast<float>(now - m_lastUpdate) / kTick;
    const math::Vec2 centre = GetPosition();
    for (Particle& particle : m_particles)
    {
        particle.energy -= kDecay * dt;
        particle.velocity = particle.velocity + particle.acceleration * dt;
        particle.angle += particle.spin * dt;
        // The unit vector from the system's position to the particle. A particle on the centre
        // keeps a zero vector and gets no radial or tangential push.
        math::Vec2 r = particle.position - centre;
        const float length = std::sqrt(r.x * r.x + r.y * r.y);
        if (length > 1e-8f)
            r = r * (1.0f / length);
        // The tangential push uses r turned a quarter, (-r.y, r.x).
        particle.velocity.x += (particle.radial * r.x - particle.tangential * r.y) * dt;
        particle.velocity.y += (particle.radial * r.y + particle.tangential * r.x) * dt;
        particle.position = particle.position + particle.velocity * dt;
    }
    // Written so that a NaN energy counts as dead too.
    const auto dead =
        std::remove_if(m_particles.begin(), m_particles.end(),
                       [](const Particle& particle) { return !(particle.energy > 0.0f); });
    // Only whether any particle died is counted, not how many; any change is enough to make the
    // quads stale.
    if (dead != m_particles.end())
        ++m_lifeChanges;
    m_particles.erase(dead, m_particles.end());
    m_lastUpdate = now;
    UpdateChildren(now);
}

void ParticleSystem::Draw()
{
    render::IRender& renderer = render::Render::Get().GetImplementation();
    renderer.SetBlendMode(render::BlendMode::Alpha);
    renderer.ResetColorOverride();
    // Runs before the staleness check, because it may replace the buffer and clear m_builtInto,
    // which forces a rebuild.
    EnsureCapacity();
    if (QuadsStale())
    {
        BuildVertices();
        // Records what the buffer now shows, so that QuadsStale can compare later states against
        // it.
        m_builtInto = m_vertices.get();
        m_builtLifeChanges = m_lifeChanges;
        m_builtAt = m_lastUpdate;
        m_builtRate = VisibleRate();
    }
    // Nothing is drawn when the buffer could not be made or holds no quads.
    if (m_vertices && m_vertices->GetCount() != 0)
        renderer.DrawVertexBuffer(m_vertices.get(), m_tile.GetTexture());
}

void ParticleSystem::AddParticle(const Particle& particle)
{
    // The negated test also rejects a NaN initial energy; only particles that are taken count as
    // births.
    if (!(particle.initialEnergy > 0.0f))
        return;
    m_particles.push_back(particle);
    ++m_lifeChanges;
    EnsureCapacity();
}

bool ParticleSystem::QuadsStale() const
{
    // Example: at a rate of 0.02 per ms, built at 1000, an update at 1040 gives 40 * 0.02 = 0.8,
    // so the quads are kept. At 1050 the product reaches 1 and they are rebuilt, and at any rate
    // they are rebuilt once the hold reaches 100 ms.
    const uint32_t held = m_lastUpdate - m_builtAt;
    return m_builtInto != m_vertices.get() || m_builtLifeChanges != m_lifeChanges ||
           held >= kLongestHold || static_cast<float>(held) * m_builtRate >= 1.0f;
}

float ParticleSystem::VisibleRate() const
{
    const float halfWidth = 0.5f * std::fabs(m_rect.Width());
    const float halfHeight = 0.5f * std::fabs(m_rect.Height());
    const float reach = std::max(halfWidth, halfHeight);
    // The largest component difference times 255 gives the colour levels faded over a whole life.
    const float colorSpan = 255.0f * std::max({std::fabs(m_startColor.r - m_endColor.r),
                                               std::fabs(m_startColor.g - m_endColor.g),
                                               std::fabs(m_startColor.b - m_endColor.b),
                                               std::fabs(m_startColor.a - m_endColor.a)});
    const float sizeSpan = std::fabs(m_startSize - m_endSize);
    float fastest = 0.0f;
    for (const Particle& particle : m_particles)
    {
        // Per tick: the life fraction lost; the corners' travel along the velocity as the
        // accelerations may make it within the longest hold, with the size change and the turn;
        // the colour levels faded, two to a visible step.
        const float lifeLost = kDecay / particle.initialEnergy;
        const float size = std::max(std::fabs(m_startSize), std::fabs(m_endSize));
        const float pull = particle.acceleration.Length() + std::fabs(particle.radial) +
                           std::fabs(particle.tangential);
        // Example: velocity 3 with no pull, spin or size change gives 3 pixels a tick. That is
        // 3/800 per ms, a rebuild about every 267 ms, capped by kLongestHold at 100.
        const float travel = particle.velocity.Length() + pull * kLongestHold / kTick +
                             sizeSpan * lifeLost * reach +
                             std::fabs(particle.spin) * reach * size * 1.5f;
        fastest = std::max({fastest, travel, 0.5f * colorSpan * lifeLost});
    }
    // Not a number (a particle gone wild) counts as fast.
    return fastest == fastest ? fastest / kTick : 1.0f;
}

void ParticleSystem::EnsureCapacity()
{
    render::IRender& renderer = render::Render::Get().GetImplementation();
    // Made while another renderer (or none) was installed: start again on this one.
    if (&renderer != m_verticesMaker)
        m_vertices.reset();
    m_verticesMaker = &renderer;
    const int count = static_cast<int>(m_particles.size());
    // A new buffer may come at the old one's address: it is built anew all the same.
    if (!m_vertices || m_vertices->GetCapacity() < 6 * count)
        m_builtInto = nullptr;
    if (!m_vertices)
    {
        // Example: 10 particles with growth 1 give room for 6 * 11 = 66 vertices, or 11 quads.
        m_vertices = renderer.CreateVertexBuffer(6 * (count + m_growth));
        return;
    }
    if (m_vertices->GetCapacity() >= 6 * count)
        return;
    m_vertices.reset();
    m_vertices = renderer.CreateVertexBuffer(6 * (count + m_growth));
    // Doubles only after a reallocation, so the spare room goes 1, 2, 4 quads and so on across
    // growths.
    m_growth *= 2;
}

void ParticleSystem::BuildVertices()
{
    if (!m_vertices)
        return;
    // A buffer that could not be grown draws what fits.
    const int count = std::min(static_cast<int>(m_particles.size()), m_vertices->GetCapacity() / 6);
    m_vertices->SetCount(6 * count);
    if (count == 0)
        return;

    // The texture scale stays 1 when the tile has no texture.
    float su = 1.0f;
    float sv = 1.0f;
    if (render::ITexture* texture = m_tile.GetTexture())
    {
        su = texture->GetScaleU();
        sv = texture->GetScaleV();
    }
    const math::Rect& uv = m_tile.m_uv;
    const math::Vec2 uvLT(uv.left * su, uv.top * sv);
    const math::Vec2 uvRT(uv.right * su, uv.top * sv);
    const math::Vec2 uvRB(uv.right * su, uv.bottom * sv);
    const math::Vec2 uvLB(uv.left * su, uv.bottom * sv);
    const float halfWidth = 0.5f * m_rect.Width();
    const float halfHeight = 0.5f * m_rect.Height();

    m_vertices->Lock();
    int index = 0;
    for (int i = 0; i < count; ++i)
    {
        const Particle& particle = m_particles[static_cast<size_t>(i)];
        // life falls from 1 at birth toward 0; AddParticle's check keeps this division defined.
        const float life = particle.energy / particle.initialEnergy;
        const float size = m_endSize + (m_startSize - m_endSize) * life;
        const math::Color color = Mix(m_endColor, m_startColor, life);
        // Built from the particle's position and angle; the corners below are given relative to
        // the particle's centre.
        const math::Matrix4 matrix =
            math::Matrix4::Translation(particle.position.x, particle.position.y, 0.0f) *
            math::Matrix4::Rotation(particle.angle, 0.0f, 0.0f, 1.0f);
        const float w = halfWidth * size;
        const float h = halfHeight * size;
        const math::Vec2 lt = matrix.TransformPoint2({-w, -h});
        const math::Vec2 rt = matrix.TransformPoint2({w, -h});
        const math::Vec2 rb = matrix.TransformPoint2({w, h});
        const math::Vec2 lb = matrix.TransformPoint2({-w, h});
        const auto put = [&](const math::Vec2& corner, const math::Vec2& texel)
        { m_vertices->SetVertex(index++, math::Vec3(corner.x, corner.y, 0.0f), texel, color); };
        // Two triangles per quad, lt-rt-rb and rb-lb-lt, make the six vertices that EnsureCapacity
        // reserves per particle.
        put(lt, uvLT);
        put(rt, uvRT);
        put(rb, uvRB);
        put(rb, uvRB);
        put(lb, uvLB);
        put(lt, uvLT);
    }
    m_vertices->Unlock();
}

std::unique_ptr<Effect> ParticleSystem::Create(const TiXmlElement& element)
{
    return std::make_unique<ParticleSystem>(element);
}

void ParticleSystem::Register()
{
    EffectFactory::Get().Register("particle_system", &ParticleSystem::Create);
}

} // namespace effects
