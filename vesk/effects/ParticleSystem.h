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
// it has particles or children; its children are updated but never drawn.
class ParticleSystem : public Effect
{
public:
    static constexpr float kTick = 800.0f;
    static constexpr float kDecay = 1.0f;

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

    // A particle born with no energy would divide by zero when drawn: it is not taken.
    void AddParticle(const Particle& particle);
    // Makes room in the vertex buffer for every particle, with spare room that doubles at each
    // reallocation.
    void EnsureCapacity();
    void BuildVertices();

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
};

} // namespace effects
