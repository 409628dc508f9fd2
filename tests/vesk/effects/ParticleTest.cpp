/*
 * Tests particle systems and their emitters. An emitter child fills its system with particles when
 * started or once per period, the system moves, ages and removes those particles at each update,
 * and it draws them as one vertex buffer of quads whose colour and size fade with energy. The
 * Particles fixture registers the particle kinds, seeds the shared random generator so emitted
 * values repeat, and builds a system around emitter text. Step moves the fake clock and then
 * updates, so every time in these tests is a sum of steps. Later cases cover vertex buffer growth,
 * the active system that emitters write to, transforms, cloning and the count limit.
 */
#include "tests/vesk/effects/KindFixture.h"
#include "vesk/core/Random.h"
#include "vesk/effects/ActiveParticleSystem.h"
#include "vesk/effects/AffineEffect.h"
#include "vesk/effects/EffectFactory.h"
#include "vesk/effects/ParticleEmitter.h"
#include "vesk/effects/ParticleSystem.h"
#include "vesk/effects/TransformScope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace
{

class Particles : public test::KindFixture
{
protected:
    Particles()
    {
        effects::ParticleSystem::Register();
        effects::ParticleEmitter::Register();
        // A fixed seed makes each test draw the same random particle values on every run.
        core::Random::Get().Seed(1234);
    }

    // A system holding the emitter written in the text.
    std::unique_ptr<effects::ParticleSystem> System(const std::string& emitter,
                                                    const std::string& attributes = "")
    {
        // Wraps the emitter text in a particle_system element that carries the optional
        // attributes.
        std::unique_ptr<effects::Effect> effect =
            FromXml("<particle_system " + attributes + ">" + emitter + "</particle_system>");
        auto* system = dynamic_cast<effects::ParticleSystem*>(effect.get());
        EXPECT_NE(system, nullptr);
        // release hands the object over to the typed pointer so that it is not deleted twice.
        effect.release();
        return std::unique_ptr<effects::ParticleSystem>(system);
    }

    // Moves the clock and updates the system.
    void Step(effects::Effect& effect, uint32_t milliseconds)
    {
        // The clock moves first so that Update reads the new frame time; a zero step leaves the
        // clock alone.
        Advance(milliseconds);
        effect.Update();
    }

    // Energy equal to initialEnergy puts the particle at the very start of its colour and size
    // fade.
    static effects::Particle Born(float energy, math::Vec2 position = {})
    {
        effects::Particle particle;
        particle.initialEnergy = energy;
        particle.energy = energy;
        particle.position = position;
        return particle;
    }
};

TEST_F(Particles, OneShotEmitterFillsTheSystemAtItsStartAndTheSystemDiesWithItsLastParticle)
{
    // Energy is taken off step by step in float: after steps of 1599 and 1 ms a little is left,
    // and the particles die in the update at 1601 ms, with or without "once" written out.
    for (const std::string period : {"", R"(period="once")"})
    {
        SCOPED_TRACE(period);
        const auto system = System(R"(<emitter count="10" )" + period + "/>");
        system->Start(false);
        EXPECT_EQ(system->GetParticles().size(), 10u);
        ASSERT_EQ(system->GetChildren().size(), 1u);
        // A one-shot emitter is spent once it has emitted, so it is already dead right after
        // Start.
        EXPECT_FALSE(system->GetChildren()[0]->IsAlive());

        system->Update();
        EXPECT_TRUE(system->GetChildren().empty()) << "the spent emitter is dropped";
        EXPECT_EQ(system->GetParticles().size(), 10u);
        Step(*system, 1599);
        EXPECT_EQ(system->GetParticles().size(), 10u);
        EXPECT_TRUE(system->IsAlive());
        Step(*system, 1);
        EXPECT_EQ(system->GetParticles().size(), 10u);
        Step(*system, 1);
        // With no emitter and no particle left, the system itself is dead.
        EXPECT_TRUE(system->GetParticles().empty());
        EXPECT_FALSE(system->IsAlive());
    }

    // In one step, 1600 ms is exactly the default life.
    const auto system = System(R"(<emitter count="10"/>)");
    system->Start(false);
    Step(*system, 1600);
    EXPECT_FALSE(system->IsAlive());
}

TEST_F(Particles, PeriodicEmitterWaitsForDelayPlusPeriodThenEmitsEveryPeriod)
{
    // The first emission waits for delay plus period, 1000 + 250 = 1250 ms.
    const auto system = System(R"(<emitter count="2" period="250" delay="1000"/>)");
    system->Start(false);
    EXPECT_TRUE(system->GetParticles().empty()) << "a periodic emitter never emits at its start";
    const struct
    {
        uint32_t step;
        size_t particles;
    } steps[] = {{0, 0}, {1000, 0}, {249, 0}, {1, 2}, {100, 2}, {149, 2}, {1, 4}, {250, 6}};
    uint32_t at = 0;
    for (const auto& step : steps)
    {
        at += step.step;
        Step(*system, step.step);
        EXPECT_EQ(system->GetParticles().size(), step.particles) << "at " << at << " ms";
    }

    // It runs until stopped; then the system lives on until its last particle has died.
    ASSERT_EQ(system->GetChildren().size(), 1u);
    // The stopped emitter is dead, so the next update drops it while the system lives on through
    // its particles.
    system->GetChildren()[0]->Stop();
    Step(*system, 10);
    EXPECT_TRUE(system->GetChildren().empty());
    EXPECT_TRUE(system->IsAlive());
    // The last particles were born at 1750 ms, and 1600 ms more is their full default life.
    Step(*system, 1600);
    EXPECT_FALSE(system->IsAlive());
}

TEST_F(Particles, OneShotEmitterWithDelayEmitsAtTheFirstUpdateAfterIt)
{
    const auto system = System(R"(<emitter count="3" delay="500"/>)");
    system->Start(false);
    EXPECT_TRUE(system->GetParticles().empty());
    Step(*system, 499);
    EXPECT_TRUE(system->GetParticles().empty());
    // For a one-shot emitter the delay alone counts, so particles appear at 500 ms.
    Step(*system, 1);
    EXPECT_EQ(system->GetParticles().size(), 3u);
    Step(*system, 1);
    EXPECT_TRUE(system->GetChildren().empty());
}

TEST_F(Particles, EmitterWithoutSpeedSendsParticlesEveryWayAtOneHundredPerTick)
{
    const auto system = System(R"(<emitter count="200"/>)");
    system->Start(false);
    bool left = false, right = false, up = false, down = false;
    for (const effects::Particle& particle : system->GetParticles())
    {
        // With no speed element every particle moves at 100 per tick in a random direction, and
        // the fixed seed makes the four-way check repeatable.
        EXPECT_NEAR(std::hypot(particle.velocity.x, particle.velocity.y), 100.0f, 1e-3f);
        left |= particle.velocity.x < -50;
        right |= particle.velocity.x > 50;
        up |= particle.velocity.y < -50;
        down |= particle.velocity.y > 50;
        EXPECT_EQ(particle.angle, 0.0f);
        // The default energy is 2; at one unit per 800 ms tick that is the 1600 ms default life.
        EXPECT_EQ(particle.energy, 2.0f);
    }
    EXPECT_TRUE(left && right && up && down);
}

TEST_F(Particles, DirectionNinetyWithoutSpreadGoesStraightDown)
{
    const auto system = System(
        R"(<emitter count="5"><speed direction="90" spread="0" min="40" max="40"/></emitter>)");
    system->Start(false);
    ASSERT_EQ(system->GetParticles().size(), 5u);
    for (const effects::Particle& particle : system->GetParticles())
    {
        EXPECT_NEAR(particle.velocity.x, 0.0f, 1e-4f);
        EXPECT_NEAR(particle.velocity.y, 40.0f, 1e-4f);
    }
}

TEST_F(Particles, AccelerationIsAWholeNumberFromItsRectangle)
{
    // Only y is given, so x stays 0.
    const auto fixed = System(R"(<emitter count="5"><acceleration y="50"/></emitter>)");
    fixed->Start(false);
    for (const effects::Particle& particle : fixed->GetParticles())
        EXPECT_EQ(particle.acceleration, math::Vec2(0, 50));

    const auto ranged =
        System(R"(<emitter count="200"><acceleration top="10.7" bottom="12.9"/></emitter>)");
    ranged->Start(false);
    std::set<float> seen;
    for (const effects::Particle& particle : ranged->GetParticles())
        seen.insert(particle.acceleration.y);
    EXPECT_EQ(seen, (std::set<float>{10, 11, 12}));
}

TEST_F(Particles, LaterAttributesOverrideTheRangesInTableOrder)
{
    // Attributes are applied in the kind's table order rather than the XML order; the outcome is
    // energy in 3..4, radial exactly 2 and tangential in 1..3.
    const auto system = System(
        R"(<emitter count="50" energy="9" energy_min="3" energy_max="4">)"
        R"(<acceleration radial="5" radial_min="2" tangential="1" tangential_max="3"/></emitter>)");
    system->Start(false);
    ASSERT_EQ(system->GetParticles().size(), 50u);
    for (const effects::Particle& particle : system->GetParticles())
    {
        EXPECT_GE(particle.energy, 3.0f);
        EXPECT_LE(particle.energy, 4.0f);
        EXPECT_EQ(particle.initialEnergy, particle.energy);
        EXPECT_EQ(particle.radial, 2.0f);
        EXPECT_GE(particle.tangential, 1.0f);
        EXPECT_LE(particle.tangential, 3.0f);
    }
}

TEST_F(Particles, EmitsAroundItsPositionPlusOneOutsideAnyTransform)
{
    const auto system =
        System(R"(<emitter x="100" y="100" count="20"><position left="-5" right="5"/></emitter>)");
    system->Start(false);
    for (const effects::Particle& particle : system->GetParticles())
    {
        EXPECT_GE(particle.position.x, 96.0f);
        EXPECT_LE(particle.position.x, 106.0f);
        EXPECT_EQ(particle.position.y, 101.0f);
    }
}

TEST_F(Particles, SameSeedGivesTheSameParticles)
{
    const std::string emitter =
        R"(<emitter count="4" energy_min="1" energy_max="3"><spin min="-1" max="1"/></emitter>)";
    // Re-seeding before each build makes both systems draw the same random sequence.
    core::Random::Get().Seed(99);
    const auto first = System(emitter);
    first->Start(false);
    core::Random::Get().Seed(99);
    const auto second = System(emitter);
    second->Start(false);
    ASSERT_EQ(first->GetParticles().size(), 4u);
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(first->GetParticles()[i].energy, second->GetParticles()[i].energy);
        EXPECT_EQ(first->GetParticles()[i].spin, second->GetParticles()[i].spin);
        EXPECT_EQ(first->GetParticles()[i].velocity, second->GetParticles()[i].velocity);
    }
}

TEST_F(Particles, MoveAgeAndFeelRadialAndTangentialForces)
{
    effects::ParticleSystem system;
    system.Start(false);
    effects::Particle particle = Born(4, {10, 0});
    particle.velocity = {8, 0};
    particle.acceleration = {0, 16};
    particle.spin = 0.5f;
    system.AddParticle(particle);
    effects::Particle radial = Born(4, {10, 0});
    radial.radial = 2;
    system.AddParticle(radial);
    effects::Particle tangential = Born(4, {10, 0});
    tangential.tangential = 2;
    system.AddParticle(tangential);

    Step(system, 400); // half a tick
    const auto& moved = system.GetParticles();
    ASSERT_EQ(moved.size(), 3u);
    // One unit of energy is spent per 800 ms tick, so 4 - 0.5 = 3.5, and a spin of 0.5 per tick
    // turns the particle 0.25.
    EXPECT_FLOAT_EQ(moved[0].energy, 3.5f);
    EXPECT_FLOAT_EQ(moved[0].angle, 0.25f);
    EXPECT_EQ(moved[0].velocity, math::Vec2(8, 8));
    // Acceleration 16 per tick adds 8 to vy over half a tick, and the position then moves by the
    // new velocity times one half: (10 + 4, 0 + 4).
    EXPECT_EQ(moved[0].position, math::Vec2(14, 4));
    // Away from the system's position, then around it.
    EXPECT_EQ(moved[1].velocity, math::Vec2(1, 0));
    // radial 2 gives a velocity of 1 away from the system's origin, a move of 0.5 along x;
    // tangential gives (0, 1) at right angles, a move of 0.5 along y.
    EXPECT_EQ(moved[1].position, math::Vec2(10.5f, 0));
    EXPECT_EQ(moved[2].velocity, math::Vec2(0, 1));
    EXPECT_EQ(moved[2].position, math::Vec2(10, 0.5f));
}

TEST_F(Particles, DrawsOneQuadPerParticleFadingBetweenItsColoursAndSizes)
{
    const auto system = System(
        "",
        R"(w="10" h="20" start_color="ff0000ff" end_color="0000ff00" start_size="2" end_size="0")");
    effects::Particle particle = Born(2, {50, 60});
    // Energy 1 out of an initial 2 is halfway. The colour halfway between ff0000ff and 0000ff00 is
    // (0.5, 0, 0.5, 0.5), and the size halfway from 2 to 0 is 1, so the 10 by 20 quad at (50, 60)
    // spans 45..55 and 50..70.
    particle.energy = 1;
    system->AddParticle(particle);
    // The renderer state set here is replaced for the draw, which uses alpha blending and no
    // colour override.
    m_render.SetBlendMode(render::BlendMode::NoColor);
    m_render.SetColorOverride({1, 1, 1, 1});
    system->Draw();

    const test::RenderCall& draw = m_render.Last("DrawVertexBuffer");
    EXPECT_EQ(draw.state.blendMode, render::BlendMode::Alpha);
    EXPECT_FALSE(draw.state.colorOverride);
    EXPECT_EQ(draw.texture, nullptr);
    ASSERT_EQ(draw.vertexData.size(), 6u);
    // Two triangles: left-top, right-top, right-bottom, then right-bottom, left-bottom, left-top.
    const math::Vec2 corners[] = {{45, 50}, {55, 50}, {55, 70}, {55, 70}, {45, 70}, {45, 50}};
    const math::Vec2 uvs[] = {{0, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}, {0, 0}};
    for (size_t i = 0; i < 6; ++i)
    {
        const auto& vertex = draw.vertexData[i];
        EXPECT_NEAR(vertex.position.x, corners[i].x, 1e-4f) << i;
        EXPECT_NEAR(vertex.position.y, corners[i].y, 1e-4f) << i;
        EXPECT_EQ(vertex.position.z, 0.0f);
        EXPECT_EQ(vertex.uv, uvs[i]) << i;
        EXPECT_EQ(vertex.color, math::Color(0.5f, 0, 0.5f, 0.5f)) << i;
    }
}

// The particles move at every update, but their quads are built again only once the fastest
// could have changed by a pixel or two colour levels, or when one is born or dies.
TEST_F(Particles, SlowParticlesKeepTheirQuadsUntilTheChangeCouldBeSeen)
{
    const auto system = System("", R"(w="10" h="10" start_color="ffffffff" end_color="ffffffff")");
    system->Start(false);
    effects::Particle slow = Born(100, {50, 50});
    slow.velocity = {8, 0}; // 8 pixels a tick: one every 100 ms
    system->AddParticle(slow);
    const auto quadLeft = [&]
    {
        m_render.ClearCalls();
        system->Draw();
        const auto& vertices = m_render.Last("DrawVertexBuffer").vertexData;
        return vertices.empty() ? -1.0f : vertices[0].position.x;
    };
    // The 10-wide quad centred on x 50 starts at 45.
    EXPECT_FLOAT_EQ(quadLeft(), 45.0f);
    Step(*system, 50);
    // At 8 per 800 ms tick, 50 ms moves the particle 0.5.
    EXPECT_FLOAT_EQ(system->GetParticles()[0].position.x, 50.5f);
    EXPECT_FLOAT_EQ(quadLeft(), 45.0f) << "half a pixel: as it was";
    Step(*system, 50);
    EXPECT_FLOAT_EQ(quadLeft(), 46.0f) << "a pixel: built again";

    // A birth shows at once, and the quads then show where every particle is.
    Step(*system, 10);
    system->AddParticle(Born(100, {0, 0}));
    m_render.ClearCalls();
    system->Draw();
    const auto& both = m_render.Last("DrawVertexBuffer").vertexData;
    ASSERT_EQ(both.size(), 12u);
    EXPECT_NEAR(both[0].position.x, 46.1f, 1e-4f);

    // A fast particle makes every update's change seen.
    effects::Particle fast = Born(100, {0, 0});
    fast.velocity = {800, 0};
    system->AddParticle(fast);
    // This draw rebuilds the quads because of the birth, so the next change is measured from this
    // point.
    system->Draw();
    // At 800 per tick the fast particle moves 2 pixels in 2 ms, which forces a rebuild; meanwhile
    // the slow particle has moved 0.02, to 51.12.
    Step(*system, 2);
    EXPECT_NEAR(quadLeft(), 46.12f, 1e-4f);
}

TEST_F(Particles, RotatedParticleTurnsItsQuad)
{
    const auto system = System("", R"(w="2" h="2")");
    effects::Particle particle = Born(2, {0, 0});
    particle.angle = 3.1415927f / 2;
    system->AddParticle(particle);
    system->Draw();
    const auto& vertices = m_render.Last("DrawVertexBuffer").vertexData;
    ASSERT_EQ(vertices.size(), 6u);
    // The left-top corner (-1, -1) turned a quarter lands at (1, -1).
    EXPECT_NEAR(vertices[0].position.x, 1.0f, 1e-5f);
    EXPECT_NEAR(vertices[0].position.y, -1.0f, 1e-5f);
}

TEST_F(Particles, VertexBufferGrowsWithDoublingSpareRoom)
{
    effects::ParticleSystem system;
    // The constructor already makes a buffer of six vertices, enough for one particle's quad.
    EXPECT_EQ(m_render.Calls("CreateVertexBuffer").size(), 1u);
    EXPECT_EQ(m_render.Last("CreateVertexBuffer").value, 6);
    std::vector<int> sizes;
    for (int i = 0; i < 5; ++i)
        system.AddParticle(Born(2));
    for (const test::RenderCall& call : m_render.Calls("CreateVertexBuffer"))
        sizes.push_back(call.value);
    // The sizes 6, 18 and 36 hold one, three and six quads of six vertices each.
    EXPECT_EQ(sizes, (std::vector<int>{6, 18, 36}));
    // Five particles need at least 30 vertices.
    EXPECT_GE(system.GetVertexBuffer()->GetCapacity(), 30);

    // Nothing is drawn without particles, and the buffer is kept.
    Step(system, 1600);
    m_render.ClearCalls();
    system.Draw();
    EXPECT_EQ(m_render.Count("DrawVertexBuffer"), 0);
    EXPECT_EQ(m_render.Count("CreateVertexBuffer"), 0);
}

TEST_F(Particles, ZeroEnergyParticlesAreNeitherBornNorDrawn)
{
    const auto system = System(R"(<emitter count="5" energy="0"/>)");
    system->Start(false);
    // An emitter energy of 0 yields no particles, and AddParticle also refuses zero and negative
    // energy.
    EXPECT_TRUE(system->GetParticles().empty());
    system->AddParticle(Born(0));
    effects::Particle negative = Born(-1);
    system->AddParticle(negative);
    EXPECT_TRUE(system->GetParticles().empty());
    system->Draw();
    EXPECT_EQ(m_render.Count("DrawVertexBuffer"), 0);
}

TEST_F(Particles, EmitterWithoutActiveSystemEmitsNothing)
{
    {
        effects::ParticleSystem gone;
        gone.Start(false);
        // The started system is the active one, and destroying it clears the active pointer.
        EXPECT_EQ(effects::ActiveParticleSystem::Get(), &gone);
    }
    EXPECT_EQ(effects::ActiveParticleSystem::Get(), nullptr);
    const auto emitter = FromXml(R"(<particle_emitter count="5"/>)");
    ASSERT_NE(dynamic_cast<effects::ParticleEmitter*>(emitter.get()), nullptr);
    emitter->Start(false);
    // With no active system the emitter has nowhere to emit, and it is dead at start.
    EXPECT_FALSE(emitter->IsAlive());
}

TEST_F(Particles, EmitterUnderAnAffineEffectLeavesATrailAlongItsPath)
{
    // The affine effect moves its children 100 to the right over a second.
    const auto system =
        System(R"(<affine><key tm="0"><scale x="1" y="1"/></key>)"
               R"(<key tm="1000"><scale x="1" y="1"/><move x="100"/></key>)"
               R"(<emitter count="1" period="500"><speed min="0" max="0"/></emitter></affine>)");
    system->Start(false);
    // Emissions come at 500 and 1000 ms, while the affine move carries the emitter further to the
    // right.
    Step(*system, 500);
    Step(*system, 500);
    const auto& particles = system->GetParticles();
    ASSERT_EQ(particles.size(), 2u);
    // Zero speed keeps each particle where it was emitted, so the gap in x comes from the
    // emitter's movement and y is just the added 1.
    EXPECT_GT(particles[0].position.x, 11.0f);
    EXPECT_GT(particles[1].position.x, particles[0].position.x + 10.0f);
    EXPECT_EQ(particles[0].position.y, 1.0f);
}

TEST_F(Particles, EmitsFromTheOriginMovedByTheCurrentTransform)
{
    effects::ParticleSystem system;
    system.Start(false);
    const auto emitter =
        FromXml(R"(<emitter x="5" y="6" count="1"><speed min="0" max="0"/></emitter>)");
    {
        const effects::TransformScope scope(
            effects::Transform(math::Matrix4::Translation(30, 40, 0), {1, 1, 1, 1}));
        // Emit reads the transform that is current at the call: the emitter's (5, 6), moved by
        // (30, 40) and plus one on each axis, gives (36, 47).
        static_cast<effects::ParticleEmitter&>(*emitter).Emit(1);
    }
    ASSERT_EQ(system.GetParticles().size(), 1u);
    EXPECT_EQ(system.GetParticles()[0].position, math::Vec2(36, 47));
}

TEST_F(Particles, CloneCopiesParticlesAndClonesChildrenWithABufferOfItsOwn)
{
    const auto system =
        System(R"(<emitter count="3" period="100"/>)", R"(x="4" y="5" w="3" h="3")");
    system->Start(false);
    // With period 100 and no delay, the three particles appear at 100 ms.
    Step(*system, 100);
    ASSERT_EQ(system->GetParticles().size(), 3u);
    const std::unique_ptr<effects::Effect> clone = system->Clone();
    auto* copy = dynamic_cast<effects::ParticleSystem*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetPosition(), math::Vec2(4, 5));
    EXPECT_EQ(copy->GetParticles().size(), 3u);
    EXPECT_EQ(copy->GetRect().Width(), 3.0f);
    ASSERT_EQ(copy->GetChildren().size(), 1u);
    // The emitter is cloned, not shared, and its clone keeps the count and period but starts out
    // not running.
    EXPECT_NE(copy->GetChildren()[0].Get(), system->GetChildren()[0].Get());
    auto* emitter = dynamic_cast<effects::ParticleEmitter*>(copy->GetChildren()[0].Get());
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->GetCount(), 3u);
    EXPECT_EQ(emitter->GetPeriod(), 100u);
    EXPECT_FALSE(emitter->IsOnce());
    EXPECT_FALSE(emitter->IsRunning());
    // Each system gets its own vertex buffer.
    EXPECT_NE(copy->GetVertexBuffer(), system->GetVertexBuffer());
    EXPECT_NE(copy->GetVertexBuffer(), nullptr);
}

TEST_F(Particles, CorruptCountIsHeldToOneEmissionsLimit)
{
    const auto system = System(R"(<emitter count="4000000000"/>)");
    system->Start(false);
    // The count is held to kMaxCount for a single emission.
    EXPECT_EQ(system->GetParticles().size(), effects::ParticleEmitter::kMaxCount);
}

TEST_F(Particles, RegistrationKnowsBothEmitterNames)
{
    // Starting from an empty factory shows that the two Register calls alone add all three names.
    effects::EffectFactory::Destroy();
    effects::ParticleSystem::Register();
    effects::ParticleEmitter::Register();
    for (const char* name : {"particle_system", "particle_emitter", "emitter"})
        EXPECT_TRUE(effects::EffectFactory::Get().IsRegistered(name)) << name;
}

} // namespace
