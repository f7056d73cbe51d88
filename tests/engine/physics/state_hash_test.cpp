// The simulated-state fingerprint that replays compare: equal for equal runs, changed by anything
// a body does and by the game time, blind to what does not simulate.
#include "engine/core/state_hash.h"

#include "tests/engine/physics/physics_scene.h"

#include <gtest/gtest.h>

namespace physics_test {
namespace {

void RollingBall(PhysicsScene& world)
{
    world.Box("Floor", Vector3(0, -0.5f, 0), Vector3(8, 1, 8));
    engine::SceneObject& ball = world.Ball("Ball", Vector3(0, 0.6f, 0));
    PhysicsScene::Body(ball).SetVelocity(Vector3(1.0f, 0.0f, 0.5f));
}

TEST(StateHash, EqualRunsHashAlikeAndAnyBodyChangeShows)
{
    PhysicsScene first;
    PhysicsScene second;
    PhysicsScene third;
    for (PhysicsScene* world : {&first, &second, &third})
    {
        RollingBall(*world);
        world->Steps(30);
    }
    const uint64_t hash = engine::SimulationStateHash(first.engine);
    EXPECT_EQ(hash, engine::SimulationStateHash(second.engine));

    // Something that does not simulate leaves it alone.
    second.scene.CreateObject("Label").GetTransform().SetPosition(Vector3(5.0f));
    EXPECT_EQ(hash, engine::SimulationStateHash(second.engine));

    engine::Rigidbody& ball = PhysicsScene::Body(*second.scene.FindObject("Ball"));
    ball.SetAngularVelocity(ball.AngularVelocity() + Vector3(0.0f, 1e-4f, 0.0f));
    EXPECT_NE(hash, engine::SimulationStateHash(second.engine)) << "a spin";
    third.scene.FindObject("Ball")->SetActive(false);
    EXPECT_NE(hash, engine::SimulationStateHash(third.engine)) << "a body that left";

    first.Steps(1);
    EXPECT_NE(hash, engine::SimulationStateHash(first.engine)) << "a step later";
}

} // namespace
} // namespace physics_test
