// Solid contacts through real collisions: which side gets which normal, the record's payload, and
// the begin / stay / end rhythm of one pair.
#include "tests/engine/physics/physics_scene.h"

#include <gtest/gtest.h>

namespace physics_test {
namespace {

using engine::Vector3;

struct ImpactCase
{
    const char* name;
    Vector3 gravity;
    Vector3 ballVelocity;
    Vector3 boxPosition;
    Vector3 boxScale;
    /// Seen by the ball: from the box's surface toward the ball.
    Vector3 normalAtBall;
};

class ImpactNormal : public ::testing::TestWithParam<ImpactCase>
{};

TEST_P(ImpactNormal, PointsFromTheTouchedSurfaceTowardTheReceiver)
{
    const ImpactCase& c = GetParam();
    PhysicsScene world;
    world.physics.SetGravity(c.gravity);
    engine::SceneObject& box = world.Box("Box", c.boxPosition, c.boxScale);
    auto& boxLog = box.AddComponent<ReportLog>();
    engine::SceneObject& ball = world.Ball("Ball", Vector3(0.0f));
    auto& ballLog = ball.AddComponent<ReportLog>();
    PhysicsScene::Body(ball).SetVelocity(c.ballVelocity);

    ASSERT_TRUE(world.StepUntil([&] { return ballLog.Count("begin") > 0; }, 200)) << ballLog.Moments();

    const ReportLog::Entry& atBall = *ballLog.First("begin");
    EXPECT_LT(Distance2(atBall.normal, c.normalAtBall), 1e-10f)
        << atBall.normal.x << " " << atBall.normal.y << " " << atBall.normal.z;
    EXPECT_GE(atBall.points, 1u);
    EXPECT_EQ(atBall.other, "Box");
    EXPECT_EQ(atBall.otherBody, nullptr);
    EXPECT_EQ(atBall.otherTransform, &box.GetTransform());
    // The point lies on the box's face that was hit.
    const float face =
        glm::dot(c.boxPosition, c.normalAtBall) + 0.5f * std::fabs(glm::dot(c.boxScale, c.normalAtBall));
    EXPECT_NEAR(glm::dot(atBall.point, c.normalAtBall), face, 1e-3f);
    // The ball approached the box: the box moves toward it, seen from the ball.
    EXPECT_GT(glm::dot(atBall.relativeVelocity, c.normalAtBall), 0.5f);

    const ReportLog::Entry& atBox = *boxLog.First("begin");
    EXPECT_LT(Distance2(atBox.normal, -c.normalAtBall), 1e-10f);
    EXPECT_EQ(atBox.other, "Ball");
    EXPECT_EQ(atBox.otherBody, &PhysicsScene::Body(ball));
    EXPECT_EQ(atBox.otherTransform, &ball.GetTransform());
}

const ImpactCase kImpacts[] = {
    // Landing on top of a box under gravity.
    {"Landing", Vector3(0, -9.81f, 0), Vector3(0.0f), Vector3(0, -1, 0), Vector3(2, 0.5f, 2),
     Vector3(0, 1, 0)},
    // Hitting a ceiling from below.
    {"Ceiling", Vector3(0.0f), Vector3(0, 5, 0), Vector3(0, 2, 0), Vector3(4, 0.2f, 4), Vector3(0, -1, 0)},
    // Rolling into a wall on the right.
    {"Wall", Vector3(0.0f), Vector3(5, 0, 0), Vector3(2, 0, 0), Vector3(0.2f, 4, 4), Vector3(-1, 0, 0)},
};
INSTANTIATE_TEST_SUITE_P(Contacts, ImpactNormal, ::testing::ValuesIn(kImpacts),
                         [](const ::testing::TestParamInfo<ImpactCase>& test) {
                             return std::string(test.param.name);
                         });

TEST(ContactRhythm, StaysEveryStepWhileTouchingAndEndsWithoutPoints)
{
    PhysicsScene world;
    world.Box("Floor", Vector3(0, -0.25f, 0), Vector3(4, 0.5f, 4));
    engine::SceneObject& ball = world.Ball("Ball", Vector3(0, 0.3f, 0));
    auto& log = ball.AddComponent<ReportLog>();
    ASSERT_TRUE(world.StepUntil([&] { return log.Count("begin") == 1; }, 50));
    world.Steps(10);

    log.entries.clear();
    world.Steps(25);
    EXPECT_EQ(log.Count("stay"), 25) << log.Moments();
    EXPECT_EQ(log.Count("begin"), 0);
    EXPECT_EQ(log.Count("end"), 0);
    EXPECT_GE(log.First("stay")->points, 1u);
    // Resting: the impulse of each step carries the ball's weight (m g dt) toward it.
    EXPECT_NEAR(log.First("stay")->impulse.y, 9.81f * 0.02f, 0.05f);

    log.entries.clear();
    ball.GetTransform().SetPosition(Vector3(0, 3, 0));
    world.Steps(1);
    EXPECT_EQ(log.Moments(), "end");
    EXPECT_EQ(log.entries[0].points, 0u);
}

TEST(ContactRhythm, ATeleportIsPushedAtTheNextStepOnly)
{
    PhysicsScene world;
    world.physics.SetGravity(Vector3(0.0f));
    engine::SceneObject& ball = world.Ball("Ball", Vector3(0.0f));
    world.Steps(1);
    ball.GetTransform().SetPosition(Vector3(5, 0, 0));

    // Queries see the last step's poses until the next step pushes the write.
    const Vector3 down(0, -1, 0);
    EXPECT_TRUE(world.physics.Raycast(Vector3(0, 2, 0), down, 5.0f));
    EXPECT_FALSE(world.physics.Raycast(Vector3(5, 2, 0), down, 5.0f));
    world.Steps(1);
    EXPECT_FALSE(world.physics.Raycast(Vector3(0, 2, 0), down, 5.0f));
    EXPECT_TRUE(world.physics.Raycast(Vector3(5, 2, 0), down, 5.0f));
    EXPECT_NEAR(ball.GetTransform().Position().x, 5.0f, 1e-4f);
}

} // namespace
} // namespace physics_test
