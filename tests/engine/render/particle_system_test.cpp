/*
 * Steps particle systems through frames without a display and checks how many particles live, when
 * a system counts as alive and how particles move. Most tests set up a system with MakeBurst,
 * change a few settings, call Play and then Step by a number of frames, at 60 to the second.
 * Expected counts follow from that time, so changing a step count, a lifetime or a burst time
 * means working the others out again. The seed test runs engines of its own instead.
 */
#include "engine/render/particle_system.h"
#include "render_fixture.h"

namespace {

class ParticleSystemTest : public render_test::HeadlessRenderTest
{
protected:
    // Play on awake is off and the steady rate is zero, so nothing appears until a test calls
    // Play, and then only the burst. The scene owns the system returned.
    engine::ParticleSystem& MakeBurst(int count, float lifetime)
    {
        engine::SceneObject& object = scene.CreateObject("Burst");
        auto& system = object.AddComponent<engine::ParticleSystem>();
        system.m_main.m_playOnAwake = false;
        system.m_main.m_loop = false;
        system.m_main.m_duration = 1.0f;
        system.m_main.m_startLifetime = lifetime;
        system.m_emission.m_rateOverTime = 0.0f;
        // One burst at time 0 with a single cycle; the interval of 0.01 s matters only when there
        // are more cycles.
        system.m_emission.m_bursts = {engine::ParticleBurst{0.0f, static_cast<float>(count), 1, 0.01f}};
        return system;
    }
};

TEST_F(ParticleSystemTest, ABurstLivesItsLifetimeThenTheSystemIsNoLongerAlive)
{
    engine::ParticleSystem& burst = MakeBurst(40, 0.5f);
    EXPECT_FALSE(burst.IsAlive());
    burst.Play();
    Step();
    EXPECT_EQ(burst.ParticleCount(), 40);
    Step(25);
    EXPECT_TRUE(burst.IsAlive()) << "0.43 s of a 0.5 s life";
    // One step, then 25, then 10 make 36 frames or 0.6 s, past the lifetime of 0.5 s.
    Step(10);
    EXPECT_EQ(burst.ParticleCount(), 0);
    EXPECT_FALSE(burst.IsAlive());
}

TEST_F(ParticleSystemTest, StopKeepsLiveParticlesWhileClearRemovesThem)
{
    engine::ParticleSystem& system = MakeBurst(10, 5.0f);
    system.m_main.m_loop = true;
    system.m_emission.m_rateOverTime = 60.0f;
    system.Play();
    Step(10);
    const int live = system.ParticleCount();
    // More than the burst's 10 proves that the steady rate was adding particles, without which the
    // check after Stop would show nothing. With 5 s to live, none dies during the 20 frames.
    ASSERT_GT(live, 10);
    system.Stop();
    Step(10);
    EXPECT_EQ(system.ParticleCount(), live) << "stopping ends emission only";
    EXPECT_TRUE(system.IsAlive());
    system.Clear();
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission)
{
    engine::ParticleSystem& system = MakeBurst(500, 5.0f);
    system.m_main.m_maxParticles = 64;
    system.Play();
    Step();
    EXPECT_EQ(system.ParticleCount(), 64);
}

TEST_F(ParticleSystemTest, BurstCyclesFireOncePerCycle)
{
    engine::ParticleSystem& system = MakeBurst(5, 5.0f);
    system.m_emission.m_bursts = {engine::ParticleBurst{0.1f, 5.0f, 3, 0.2f}};
    system.Play();
    // A full second covers all three cycles, and 5 s lifetimes keep every particle: 3 * 5 = 15.
    Step(60);
    EXPECT_EQ(system.ParticleCount(), 15) << "bursts at 0.1, 0.3 and 0.5 s";
}

TEST_F(ParticleSystemTest, PlayIncludesChildSystemsAndIsAliveWaitsForThem)
{
    engine::ParticleSystem& parent = MakeBurst(0, 0.2f);
    // The parent emits nothing itself, so anything alive after 0.5 s must be the child's, whose
    // particles last 2 s. Passing false to IsAlive leaves children out.
    parent.m_emission.m_bursts.clear();
    engine::SceneObject& child = scene.CreateObject("Child", &parent.GetTransform());
    auto& sparks = child.AddComponent<engine::ParticleSystem>(parent);
    sparks.m_emission.m_bursts = {engine::ParticleBurst{0.0f, 3.0f, 1, 0.01f}};
    sparks.m_main.m_startLifetime = 2.0f;
    parent.Play();
    Step(30);
    EXPECT_EQ(parent.ParticleCount(), 0);
    EXPECT_TRUE(parent.IsAlive()) << "the child's particles still live";
    EXPECT_FALSE(parent.IsAlive(false));
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles)
{
    // Each run has its own engine and scene, so nothing but the seed differs between runs.
    auto run = [](uint32_t seed) {
        engine::Engine seeded(seed);
        seeded.AddService(std::make_unique<engine::RenderService>(engine::MakeHeadlessBackend(), false), 60);
        auto& system =
            seeded.CreateScene("Seeded").CreateObject("Emitter").AddComponent<engine::ParticleSystem>();
        // A range of speeds and a sphere to start from give the random numbers something to
        // decide; the last particle's position then shows them.
        system.m_main.m_startSpeed = engine::MinMaxFloat(1.0f, 4.0f);
        system.m_shape.m_shape = engine::ParticleShape::Sphere;
        for (int i = 0; i < 30; ++i)
        {
            seeded.Frame(1.0 / 60.0);
        }
        return system.Particles().back().m_position;
    };
    EXPECT_EQ(run(5), run(5));
    EXPECT_NE(run(5), run(6));
}

TEST_F(ParticleSystemTest, GravityAndSizeOverLifetimeShapeTheMotion)
{
    engine::ParticleSystem& system = MakeBurst(1, 2.0f);
    // With no starting speed, all of the velocity read later comes from gravity.
    system.m_main.m_startSpeed = 0.0f;
    system.m_main.m_gravityModifier = 1.0f;
    system.m_main.m_simulationSpace = engine::ParticleSpace::World;
    system.m_sizeOverLifetimeEnabled = true;
    system.m_sizeOverLifetime = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    system.Play();
    // About one second of a two-second life: gravity has built up 9.81 downwards, and the size
    // curve, falling from 1 to 0, is at 0.5.
    Step(61);
    const auto& particle = system.Particles().front();
    EXPECT_NEAR(particle.m_velocity.y, -9.81f, 0.2f) << "one second of fall";
    EXPECT_NEAR(system.ParticleSize(particle), 0.5f, 0.02f) << "half way through its life";
}

} // namespace
