// Forces in their four modes land at the next step, explosions fall off with distance, kinematic
// bodies push what they move into, and a change of gravity wakes sleeping bodies.
#include "tests/engine/physics/physics_scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace physics_test {
namespace {

using engine::ForceMode;
using engine::Vector3;

// One row per force mode; the expected value is the total of both pushes the test makes, not of
// one.
struct ForceCase
{
    const char* name;
    ForceMode mode;
    /// Velocity change of a 2 kg body pushed with (10, 0, 0) during one 0.02 s step.
    float expected;
};

class ForceModes : public ::testing::TestWithParam<ForceCase>
{};

// The two pushes of 6 and 4 must add up to the 10 used in the table. Reading the velocity before,
// after and one step later shows that forces are queued, applied together and then used up.
TEST_P(ForceModes, LandAtTheNextStepAndAccumulate)
{
    PhysicsScene world;
    world.physics.SetGravity(Vector3(0.0f));
    engine::SceneObject& ball = world.Ball("Ball", Vector3(0.0f));
    engine::Rigidbody& body = PhysicsScene::Body(ball);
    body.SetMass(2.0f);
    world.Steps(1);

    body.AddForce(Vector3(6, 0, 0), GetParam().mode);
    body.AddForce(Vector3(4, 0, 0), GetParam().mode);
    // Compared exactly, because a queued force must not touch the velocity before the step runs.
    EXPECT_EQ(body.Velocity().x, 0.0f);
    world.Steps(1);
    EXPECT_NEAR(body.Velocity().x, GetParam().expected, 1e-4f);
    // No new push comes before this step, so the value must hold. A Force that was kept instead of
    // cleared would give 0.2 here rather than 0.1.
    world.Steps(1);
    EXPECT_NEAR(body.Velocity().x, GetParam().expected, 1e-4f);
}

// Mass divides only Force and Impulse, and step time scales only Force and Acceleration. For 2 kg
// and 0.02 s that gives 0.1, 5, 10 and 0.2, far enough apart that a mixed-up mode fails.
const ForceCase kForces[] = {
    {"Force", ForceMode::Force, 10.0f * 0.02f / 2.0f},
    {"Impulse", ForceMode::Impulse, 10.0f / 2.0f},
    {"VelocityChange", ForceMode::VelocityChange, 10.0f},
    {"Acceleration", ForceMode::Acceleration, 10.0f * 0.02f},
};
INSTANTIATE_TEST_SUITE_P(Body, ForceModes, ::testing::ValuesIn(kForces),
                         [](const ::testing::TestParamInfo<ForceCase>& test) {
                             return std::string(test.param.name);
                         });

TEST(ForceModes, NumberAsStoredInLevels)
{
    // The values are pinned because Acceleration is 5 and not the next free number 3; letting the
    // enumerators count up by themselves would break this.
    EXPECT_EQ(static_cast<int>(ForceMode::Force), 0);
    EXPECT_EQ(static_cast<int>(ForceMode::Impulse), 1);
    EXPECT_EQ(static_cast<int>(ForceMode::VelocityChange), 2);
    EXPECT_EQ(static_cast<int>(ForceMode::Acceleration), 5);
}

TEST(ForceModes, LeaveKinematicBodiesAlone)
{
    PhysicsScene world;
    engine::SceneObject& ball = world.Ball("Ball", Vector3(0.0f));
    engine::Rigidbody& body = PhysicsScene::Body(ball);
    body.SetKinematic(true);
    // VelocityChange ignores mass, so on a dynamic body this would mean 100 units/s, or 2 units of
    // travel in a single step. The exact position check below therefore catches even one step of
    // it.
    body.AddForce(Vector3(0, 100, 0), ForceMode::VelocityChange);
    world.Steps(5);
    EXPECT_EQ(ball.GetTransform().Position(), Vector3(0.0f));
}

// The blast sits at the origin and the ball at distance along +x, so the push has no sideways
// part. A radius of 0 turns the fall-off off.
struct ExplosionCase
{
    const char* name;
    float distance;
    float radius;
    /// Velocity change along +x of a 1 kg body for a force of 100 (Force mode, 0.02 s).
    float expected;
};

class Explosion : public ::testing::TestWithParam<ExplosionCase>
{};

TEST_P(Explosion, FallsOffLinearlyToTheRadius)
{
    const ExplosionCase& c = GetParam();
    PhysicsScene world;
    world.physics.SetGravity(Vector3(0.0f));
    engine::SceneObject& ball = world.Ball("Ball", Vector3(c.distance, 0, 0));
    engine::Rigidbody& body = PhysicsScene::Body(ball);
    world.Steps(1);
    body.AddExplosionForce(100.0f, Vector3(0.0f), c.radius);
    world.Steps(1);
    EXPECT_NEAR(body.Velocity().x, c.expected, 1e-4f);
    EXPECT_NEAR(body.Velocity().y, 0.0f, 1e-6f);
}

// Inside the radius the force scales with 1 - distance / radius: 2.5 of 5 leaves 0.5 and a speed
// of 1.0, 1 of 5 leaves 0.8 and 1.6. With radius 0 the full force arrives even at distance 6,
// giving 2.0.
const ExplosionCase kExplosions[] = {
    {"HalfWay", 2.5f, 5.0f, 100.0f * 0.5f * 0.02f},
    {"Near", 1.0f, 5.0f, 100.0f * 0.8f * 0.02f},
    {"BeyondTheRadius", 6.0f, 5.0f, 0.0f},
    {"NoFallOffWithoutRadius", 6.0f, 0.0f, 100.0f * 0.02f},
};
INSTANTIATE_TEST_SUITE_P(Body, Explosion, ::testing::ValuesIn(kExplosions),
                         [](const ::testing::TestParamInfo<ExplosionCase>& test) {
                             return std::string(test.param.name);
                         });

TEST(BodySettings, DragGravityAndFrozenRotation)
{
    PhysicsScene world;
    engine::SceneObject& dragged = world.Ball("Dragged", Vector3(0, 5, 0));
    engine::Rigidbody& draggedBody = PhysicsScene::Body(dragged);
    // Gravity is switched off for this body alone, so the tilted gravity set below for the two
    // rolling balls leaves it at its height.
    draggedBody.SetUseGravity(false);
    draggedBody.SetDrag(1.0f);
    draggedBody.SetVelocity(Vector3(1, 0, 0));

    // A ball on a slope with every rotation frozen slides instead of rolling.
    world.physics.SetGravity(Vector3(3.0f, -9.81f, 0.0f));
    // The slab itself is level with its top at y = 0; the slope comes from the sideways part of
    // gravity. Balls of radius 0.25 therefore start resting at y = 0.25.
    world.Box("Slope", Vector3(0, -0.25f, 0), Vector3(40, 0.5f, 3));
    engine::SceneObject& frozen = world.Ball("Frozen", Vector3(-10, 0.25f, 0));
    PhysicsScene::Body(frozen).SetFrozenRotation(engine::FrozenAxes{true, true, true});
    engine::SceneObject& free = world.Ball("Free", Vector3(-10, 0.25f, 1));

    // Fifty steps of 0.02 s make one second, hence exp(-1), about 0.368, below. The tolerance
    // leaves room for stepwise decay: a factor of 0.98 per step would end at 0.364.
    world.Steps(50);
    // The velocity decays as exp(-drag t); without gravity the ball keeps its height.
    EXPECT_NEAR(draggedBody.Velocity().x, std::exp(-1.0f), 0.01f);
    EXPECT_NEAR(dragged.GetTransform().Position().y, 5.0f, 1e-5f);
    EXPECT_LT(glm::length(PhysicsScene::Body(frozen).AngularVelocity()), 1e-4f);
    EXPECT_GT(glm::length(PhysicsScene::Body(free).AngularVelocity()), 1.0f);
}

TEST(Kinematic, MovePositionCarriesWhatItPushes)
{
    PhysicsScene world;
    world.physics.SetGravity(Vector3(0.0f));
    engine::SceneObject& pusher = world.Box("Pusher", Vector3(-1, 0, 0), Vector3(0.5f));
    engine::Rigidbody& body = pusher.AddComponent<engine::Rigidbody>();
    body.SetKinematic(true);
    engine::SceneObject& ball = world.Ball("Ball", Vector3(0.0f));
    world.Steps(1);
    for (int step = 1; step <= 20; ++step)
    {
        // The target is absolute and moves 0.04 per step, which is 2 units/s. The gap between the
        // pusher's face at -0.75 and the ball's edge at -0.25 closes during the 13th step, so the
        // last steps push.
        body.MovePosition(Vector3(-1.0f + 2.0f * 0.02f * static_cast<float>(step), 0, 0));
        world.Steps(1);
    }
    EXPECT_NEAR(pusher.GetTransform().Position().x, -0.2f, 1e-4f);
    // At the pusher's speed, plus a little from pushing the overlap out.
    EXPECT_NEAR(PhysicsScene::Body(ball).Velocity().x, 2.0f, 0.25f);
    // The pusher's face ends at -0.2 + 0.25 = 0.05 and the ball's radius adds 0.25, so its centre
    // belongs at 0.30 or beyond; 0.02 of overlap is tolerated.
    EXPECT_GT(ball.GetTransform().Position().x, -0.2f + 0.25f + 0.25f - 0.02f);
}

TEST(Sleeping, AGravityChangeWakesRestingBodiesButNotTheNeverSleeping)
{
    PhysicsScene world;
    world.Box("Floor", Vector3(0, -0.5f, 0), Vector3(8, 1, 8));
    engine::SceneObject& marble = world.Ball("Marble", Vector3(0, 0.25f, 0));
    engine::Rigidbody& marbleBody = PhysicsScene::Body(marble);
    marbleBody.SetSleepingAllowed(true);
    engine::SceneObject& ball = world.Ball("Ball", Vector3(2, 0.25f, 0));
    ASSERT_TRUE(world.StepUntil([&] { return marbleBody.IsSleeping(); }, 400));
    EXPECT_FALSE(PhysicsScene::Body(ball).IsSleeping());

    world.physics.SetGravity(Vector3(0, -9.81f, 0));
    EXPECT_TRUE(marbleBody.IsSleeping()) << "an unchanged gravity wakes nobody";
    // The wake-up must happen inside the call, since the next check runs before any step.
    world.physics.SetGravity(Vector3(2, -9.6f, 0));
    EXPECT_FALSE(marbleBody.IsSleeping());
    world.Steps(20);
    EXPECT_GT(marbleBody.Velocity().x, 0.1f);
}

} // namespace
} // namespace physics_test
