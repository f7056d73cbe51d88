// A ball rolling down a tilted floor of bricks must roll as on one seamless slab: no hops at the
// seams, the same speed. Also the spin limit that caps a rolling ball's speed.
#include "tests/engine/physics/physics_scene.h"

#include "engine/physics/compound_collider.h"

#include <gtest/gtest.h>

#include <cmath>

namespace physics_test {
namespace {

using engine::Vector3;

enum class Floor
{
    Slab,
    Bricks,
    CompoundBricks,
};

struct Roll
{
    float maxUpwardSpeed = 0.0f;
    int hops = 0;
    float finalSpeed = 0.0f;
};

Roll RollDown(Floor floor)
{
    PhysicsScene world;
    const float tilt = 20.0f * engine::kDegToRad;
    world.physics.SetGravity(Vector3(std::sin(tilt), -std::cos(tilt), 0.0f) * 9.81f);
    if (floor == Floor::Slab)
    {
        world.Box("Slab", Vector3(0, -0.25f, 0), Vector3(24, 0.5f, 3));
    }
    else
    {
        engine::SceneObject& root = world.scene.CreateObject("Floor");
        if (floor == Floor::CompoundBricks)
        {
            root.AddComponent<engine::CompoundCollider>();
        }
        for (int x = -12; x < 12; ++x)
        {
            for (int z = -1; z <= 1; ++z)
            {
                world.Box("Brick", Vector3(x + 0.5f, -0.25f, static_cast<float>(z)), Vector3(1, 0.5f, 1),
                          &root.GetTransform());
            }
        }
    }
    engine::SceneObject& ball = world.Ball("Ball", Vector3(-9.7f, 0.25f, 0.1f));
    engine::Rigidbody& body = PhysicsScene::Body(ball);
    body.SetMaxAngularVelocity(1000.0f);
    body.SetContinuousCollision(true);
    world.Steps(10);

    Roll roll;
    for (int step = 0; step < 100; ++step)
    {
        world.Steps(1);
        const float up = body.Velocity().y;
        roll.maxUpwardSpeed = std::max(roll.maxUpwardSpeed, up);
        roll.hops += up > 0.05f ? 1 : 0;
    }
    roll.finalSpeed = glm::length(body.Velocity());
    return roll;
}

class BrickFloor : public ::testing::TestWithParam<Floor>
{};

TEST_P(BrickFloor, RollsLikeOneSeamlessSlab)
{
    const Roll slab = RollDown(Floor::Slab);
    const Roll bricks = RollDown(GetParam());
    EXPECT_GT(slab.finalSpeed, 4.0f);
    EXPECT_LT(bricks.maxUpwardSpeed, 0.05f);
    EXPECT_EQ(bricks.hops, 0);
    EXPECT_NEAR(bricks.finalSpeed, slab.finalSpeed, 0.01f * slab.finalSpeed);
}

INSTANTIATE_TEST_SUITE_P(Seams, BrickFloor, ::testing::Values(Floor::Bricks, Floor::CompoundBricks),
                         [](const ::testing::TestParamInfo<Floor>& test) {
                             return test.param == Floor::Bricks ? std::string("SeparateBricks")
                                                                : std::string("CompoundFloor");
                         });

TEST(BrickFloor, CompoundReportsTheSingleBricksUnderTheBall)
{
    PhysicsScene world;
    engine::SceneObject& root = world.scene.CreateObject("Floor");
    root.AddComponent<engine::CompoundCollider>();
    world.Box("West", Vector3(-0.5f, -0.25f, 0), Vector3(1, 0.5f, 1), &root.GetTransform());
    world.Box("East", Vector3(0.5f, -0.25f, 0), Vector3(1, 0.5f, 1), &root.GetTransform());
    engine::SceneObject& ball = world.Ball("Ball", Vector3(-0.5f, 0.3f, 0));
    auto& log = ball.AddComponent<ReportLog>();
    ASSERT_TRUE(world.StepUntil([&] { return log.Count("begin") > 0; }, 50));
    EXPECT_EQ(root.GetComponent<engine::CompoundCollider>()->MemberCount(), 2);
    EXPECT_EQ(log.First("begin")->other, "West");

    log.entries.clear();
    ball.GetTransform().SetPosition(Vector3(0.5f, 0.25f, 0));
    world.Steps(2);
    EXPECT_EQ(log.First("begin")->other, "East");
    EXPECT_EQ(log.First("end")->other, "West");
}

TEST(SpinLimit, CapsTheSpinAtSevenRadiansPerSecondByDefault)
{
    PhysicsScene world;
    world.physics.SetGravity(Vector3(3.0f, -9.81f, 0.0f));
    world.Box("Slab", Vector3(0, -0.25f, 0), Vector3(60, 0.5f, 3));
    engine::SceneObject& ball = world.Ball("Ball", Vector3(-25, 0.25f, 0));
    engine::Rigidbody& body = PhysicsScene::Body(ball);
    EXPECT_EQ(body.MaxAngularVelocity(), 7.0f);
    float fastest = 0.0f;
    for (int step = 0; step < 150; ++step)
    {
        world.Steps(1);
        fastest = std::max(fastest, glm::length(body.AngularVelocity()));
    }
    EXPECT_NEAR(fastest, 7.0f, 1e-3f);

    body.SetMaxAngularVelocity(20.0f);
    world.Steps(100);
    EXPECT_GT(glm::length(body.AngularVelocity()), 8.0f);
}

} // namespace
} // namespace physics_test
