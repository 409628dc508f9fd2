#pragma once

#include "vesk/effects/Effect.h"
#include "vesk/effects/Particle.h"
#include "vesk/math/Color.h"
#include "vesk/math/Rect.h"
#include "vesk/render/Tile.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace render
{
class IRender;
class IVertexBuffer;
} // namespace render

namespace effects
{

// Moves, ages and draws particles that its emitters hand it, all in one vertex buffer. Lives while
// it has particles or children; its children are updated but never drawn. The particles are
// moved at every update, but their quads are built again only when one was born or died or the
// fastest could have moved, grown or faded by a pixel or a colour level since: slow particles
// then leave most frames as they were, and a frame that did not change is not drawn at all.
class ParticleSystem : public Effect
{
public:
    static constexpr float kTick = 800.0f;
    static constexpr float kDecay = 1.0f;
    // The longest the quads are kept unchanged while the particles move, in ms.
    static constexpr uint32_t kLongestHold = 100;

    ParticleSystem();
    // The tile from "color", "texture" and a child "rect"; the quad size from the rectangle
    // attributes; "start_color", "end_color", "start_size" and "end_size".
    explicit ParticleSystem(const TiXmlElement& element);
    ~ParticleSystem() override;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    std::unique_ptr<Effect> Clone() const override;
    void UpdateAt(uint32_t now) override;
    void Draw() override;
    bool IsAlive() const override { return !m_particles.empty() || !GetChildren().empty(); }

    // The vertex buffer no longer shows the particles as they are.
    bool QuadsStale() const;
    // A particle born with no energy would divide by zero when drawn: it is not taken.
    void AddParticle(const Particle& particle);
    // Makes room in the vertex buffer for every particle, with spare room that doubles at each
    // reallocation.
    void EnsureCapacity();
    void BuildVertices();
    // The most a particle's quad changes on screen in a millisecond now: pixels its corners move,
    // or colour levels it fades.
    float VisibleRate() const;

    const std::vector<Particle>& GetParticles() const { return m_particles; }
    render::IVertexBuffer* GetVertexBuffer() const { return m_vertices.get(); }
    const render::Tile& GetTile() const { return m_tile; }
    const math::Rect& GetRect() const { return m_rect; }

    static std::unique_ptr<Effect> Create(const TiXmlElement& element);
    static void Register();

protected:
    void OnStart() override;

private:
    // The clone: settings and live particles copied, children cloned, a buffer of its own.
    ParticleSystem(const ParticleSystem& other);

    render::Tile m_tile;
    math::Rect m_rect;
    uint32_t m_lastUpdate;
    std::vector<Particle> m_particles;
    math::Color m_startColor;
    math::Color m_endColor;
    float m_startSize = 1.0f;
    float m_endSize = 1.0f;
    std::unique_ptr<render::IVertexBuffer> m_vertices;
    // The renderer that made the buffer: a buffer of another renderer cannot be drawn.
    render::IRender* m_verticesMaker = nullptr;
    int m_growth = 1;
    // Births and deaths so far, and what the vertex buffer shows: which buffer, after how many
    // births and deaths, at which update time, changing how fast then.
    uint64_t m_lifeChanges = 0;
    const render::IVertexBuffer* m_builtInto = nullptr;
    uint64_t m_builtLifeChanges = 0;
    uint32_t m_builtAt = 0;
    float m_builtRate = 0.0f;
};

} // namespace effects
