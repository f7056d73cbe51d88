// Dust of fast side hits: only a tagged surface, hit faster than the threshold, on the side of the
// ball (not from above or below) throws it; the particles come back to the ball a while later.
#include "game/feel/speed_particles.h"

#include "engine/render/particle_system.h"
#include "tests/game/feel/feel_world.h"

#include <gtest/gtest.h>

namespace feel_test {
namespace {

using Gribo::SpeedParticles;

struct DustWorld : FeelWorld
{
    DustWorld()
    {
        Ground("Floor", "stone", -20.0f, 20.0f);
        Wall("Wall", "stone", 2.0f);
        SpeedParticles::Settings settings;
        settings.m_speedParticles = dust;
        settings.m_tag = "stone";
        settings.m_playerRb = body;
        // Squared speed: 2 m/s.
        settings.m_speedThreshold = 4.0f;
        settings.m_centerTr = ball.GetTransform();
        settings.m_distanceFromCenter = 0.15f;
        settings.m_countLimit = 0.5f;
        particles = &ball.AddComponent<SpeedParticles>(std::move(settings));
    }

    engine::ParticleSystem& dust = Particles("Dust");
    SpeedParticles* particles = nullptr;
};

struct HitCase
{
    /// Along the wall; the ball also runs into it at 3 m/s, a speed the hit takes away.
    float speedAlong;
    bool burst;
    const char* why;
};

// The speed is read once the contact began, as the wall has stopped the ball's run into it.
void HitTheWall(DustWorld& w, float speedAlong)
{
    w.ball.GetTransform().SetPosition(Vector3(1.2f, FeelWorld::kRadius, 0.0f));
    w.body.SetVelocity(Vector3(3.0f, 0.0f, speedAlong));
}

class SideHitTest : public testing::TestWithParam<HitCase>
{};

const HitCase kHitCases[] = {
    {3.0f, true, "faster than the threshold after the hit, on the side of the ball"},
    {1.5f, false, "slower than the threshold after the hit"},
};

TEST_P(SideHitTest, ThrowsDustWhereTheBallHitTheWall)
{
    DustWorld w;
    HitTheWall(w, GetParam().speedAlong);
    w.Steps(25);
    EXPECT_EQ(w.particles->p_hasTouched(), GetParam().burst) << GetParam().why;
    EXPECT_EQ(w.dust.IsPlaying(), GetParam().burst) << GetParam().why;
    if (GetParam().burst)
    {
        EXPECT_NEAR(w.dust.GetObject().GetTransform().Position().x, 2.0f, 0.02f) << "on the wall's face";
        EXPECT_NEAR(w.dust.GetObject().GetTransform().Forward().x, 1.0f, 0.01f) << "thrown into the wall";
    }
}

INSTANTIATE_TEST_SUITE_P(Hits, SideHitTest, testing::ValuesIn(kHitCases));

TEST(SpeedParticlesTest, AFastFallOntoTheFloorIsNoSideHit)
{
    DustWorld w;
    // Rolling fast as it lands, so only the height of the contact point stops the burst.
    w.body.SetAngularVelocity(Vector3(0.0f, 0.0f, -12.0f));
    w.ball.GetTransform().SetPosition(Vector3(-3.0f, 1.0f, 0.0f));
    w.body.SetVelocity(Vector3(0.0f, -6.0f, 0.0f));
    w.Steps(15);
    EXPECT_FALSE(w.particles->p_hasTouched());
}

TEST(SpeedParticlesTest, TheParticlesComeBackToTheBallAfterTheirTime)
{
    DustWorld w;
    HitTheWall(w, 3.0f);
    ASSERT_TRUE(w.StepUntil([&] { return w.particles->p_hasTouched(); }, 30));
    w.Steps(30);
    EXPECT_FALSE(w.particles->p_hasTouched());
    const Vector3 rest = w.dust.GetObject().GetTransform().Position();
    EXPECT_LT(glm::distance(rest, w.ball.GetTransform().Position()), 0.5f) << "back at the ball's centre";
}

} // namespace
} // namespace feel_test
