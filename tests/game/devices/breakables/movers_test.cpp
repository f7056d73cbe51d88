// Movers through real contacts: the gliding cube (bumps a Harvester, breaks for the Hammer and the
// Super), its shrinking pieces, and the step that flips half a turn at regular intervals.
#include "game/devices/breakables/breakable_builders.h"

#include "engine/core/scene_object.h"
#include "engine/math/euler.h"
#include "engine/math/rotation.h"
#include "tests/game/devices/breakables/breakables_world.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace breakables_test {
namespace {

// Checks the two moving devices: a cube that glides between two ends and either pushes the ball or
// breaks on it, and a plank that turns over after each wait. CubeWorld builds the cube with its
// far end at x = -2 and finds the whole block and its chunks, of which just one is active at a
// time in these tests. The character state is announced before the ball is placed, so it is
// already in force at the first contact.
class CubeWorld : public BreakablesWorld
{
public:
    CubeWorld()
    {
        Gribo::MovingCube::Settings settings;
        settings.m_translationTime = 0.3f;
        settings.m_explosionForce = 200.0f;
        cube = &Gribo::AddMovingCube(Root("Mover", Vector3(0.0f)), 0.8f, Vector3(-2.0f, 0.0f, 0.0f), 1.0f,
                                     settings);
        body = scene.FindObject("Mover/Cube");
        main = scene.FindObject("Mover/Cube/Main");
        chunks = scene.FindObject("Mover/Cube/Chunks");
    }

    Gribo::MovingCube* cube = nullptr;
    engine::SceneObject* body = nullptr;
    engine::SceneObject* main = nullptr;
    engine::SceneObject* chunks = nullptr;
};

TEST(MovingCubeTest, GlidesBackAndForthBetweenItsEnds)
{
    CubeWorld world;
    // Each extreme starts at the opposite end, so only positions the cube really takes can bring
    // it to the expected value.
    float lowest = 0.0f;
    float highest = -2.0f;
    int switches = 0;
    engine::Transform* target = world.cube->p_currentTarget();
    for (int i = 0; i < 300; ++i)
    {
        world.Steps(1);
        const float x = world.body->GetTransform().Position().x;
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
        // Comparing with the target of the step before counts each change once; two changes mean a
        // turn at either end.
        switches += world.cube->p_currentTarget() != target ? 1 : 0;
        target = world.cube->p_currentTarget();
    }
    EXPECT_NEAR(lowest, -2.0f, 0.02f);
    EXPECT_NEAR(highest, 0.0f, 0.02f);
    EXPECT_GE(switches, 2);
}

TEST(MovingCubeTest, BumpsAHarvesterLikeAnySolidBlock)
{
    CubeWorld world;
    CubeWorld::Become(State::Harvester);
    // The ball waits just beyond the far end, so the cube reaches it as it finishes its glide.
    engine::SceneObject& ball = world.PlayerBall(Vector3(-2.6f, 0.25f, 0.0f));
    world.Steps(200);
    EXPECT_TRUE(world.main->ActiveSelf());
    EXPECT_FALSE(world.chunks->ActiveSelf());
    EXPECT_TRUE(world.cube->IsEnabled());
    // The ball began at -2.6, so it must have moved at least 0.1 further along the cube's
    // direction.
    EXPECT_LT(ball.GetTransform().Position().x, -2.7f) << "pushed away by the cube";
}

class CubeSmashTest : public ::testing::TestWithParam<State>
{};

TEST_P(CubeSmashTest, BreaksIntoChunksAndStopsForGood)
{
    CubeWorld world;
    CubeWorld::Become(GetParam());
    world.PlayerBall(Vector3(-2.6f, 0.25f, 0.0f));
    // Breaking disables the component, which makes its enabled flag the sign that the smash has
    // happened.
    ASSERT_TRUE(world.StepUntil([&] { return !world.cube->IsEnabled(); }, 300));
    EXPECT_FALSE(world.main->ActiveSelf());
    EXPECT_TRUE(world.chunks->ActiveSelf());
    // Taken right after the break and compared exactly later: any further gliding would show.
    const Vector3 stopped = world.body->GetTransform().Position();
    // The speed is read after only three steps, while the pieces still fly and before they have
    // shrunk away.
    world.Steps(3);
    float fastest = 0.0f;
    for (engine::Transform* chunk : world.chunks->GetTransform().Children())
    {
        fastest =
            std::max(fastest, glm::length(chunk->GetObject().GetComponent<engine::Rigidbody>()->Velocity()));
    }
    EXPECT_GT(fastest, 1.0f) << "the explosion scattered the chunks";
    // 60 steps are 1.2 s, longer than the second the pieces need to vanish.
    world.Steps(60);
    EXPECT_EQ(world.body->GetTransform().Position(), stopped);
    for (engine::Transform* chunk : world.chunks->GetTransform().Children())
    {
        EXPECT_FALSE(chunk->GetObject().ActiveSelf()) << "each piece shrank to nothing within a second";
    }
}

INSTANTIATE_TEST_SUITE_P(Smashers, CubeSmashTest, ::testing::Values(State::Hammer, State::Super));

TEST(TurningCubeStepTest, FlipsHalfATurnAboutItsLengthAfterEachWait)
{
    BreakablesWorld world;
    Gribo::TurningCubeStep::Settings settings;
    settings.m_timeToWait = 1.0f;
    settings.m_rotationSpeed = 8.0f;
    Gribo::TurningCubeStep& step = Gribo::AddTurningStep(world.Root("Step", Vector3(0.0f, 1.0f, 0.0f)),
                                                         engine::Vector2(1.0f, 2.0f), settings);
    // The root and its first child are both called Step. The lookup gives the root, which stays
    // still, so the plank has to be taken from its children.
    const engine::Transform* tr = world.scene.FindObject("Step")->GetTransform().Children().front();
    ASSERT_EQ(tr->GetObject().Name(), "Step") << "the plank that turns";
    world.Steps(49);
    EXPECT_EQ(step.p_state(), Gribo::TurningCubeStep::State::Idle) << "still waiting";
    // 49 + 3 steps make 1.04 s, just past the wait of 1 s.
    world.Steps(3);
    EXPECT_EQ(step.p_state(), Gribo::TurningCubeStep::State::Turning);
    ASSERT_TRUE(world.StepUntil([&] { return step.p_state() == Gribo::TurningCubeStep::State::Idle; }, 200));
    // Within 0.01 of exactly 180 degrees about z, the plank's length, so the turn ends on the half
    // turn and does not overshoot.
    EXPECT_LT(engine::Angle(tr->LocalRotation(), engine::AngleAxis(180.0f, Vector3(0.0f, 0.0f, 1.0f))),
              0.01f);
    // The state is Idle at this point, so StepUntil alone would return at once. 52 steps, 1.04 s,
    // carry the plank past its wait and into the second turn, and 180 + 180 degrees bring it back
    // to its starting rotation.
    world.Steps(52);
    ASSERT_TRUE(world.StepUntil([&] { return step.p_state() == Gribo::TurningCubeStep::State::Idle; }, 200));
    EXPECT_LT(engine::Angle(tr->LocalRotation(), engine::IdentityRotation()), 0.01f) << "a whole turn";
}

} // namespace
} // namespace breakables_test
