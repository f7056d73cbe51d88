// A ball rolling down a tilted floor of bricks must roll as on one seamless slab: no hops at the
// seams, the same speed, whether the compound merged the bricks or kept them apart (bricks of two
// surfaces never merge). Contacts still name the brick touched. Also the spin limit that caps a
// rolling ball's speed.
#include "tests/engine/physics/physics_scene.h"

#include "engine/physics/compound_collider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace physics_test {
namespace {

using engine::Vector3;

enum class Floor
{
    Slab,
    Bricks,
    CompoundBricks,
    /// A compound of two surfaces in stripes three bricks wide: merged and unmerged seams.
    StripedCompound,
};

/// The surface of the striped floor at x: stripes of three bricks from x = -12.
const char* StripeAt(float x)
{
    return static_cast<int>(std::floor((x + 12.0f) / 3.0f)) % 2 == 0 ? "Grass" : "Ice";
}

struct Roll
{
    float maxUpwardSpeed = 0.0f;
    int hops = 0;
    float finalSpeed = 0.0f;
};

Roll RollDown(Floor floor, std::vector<std::string>* touchedWrongly = nullptr)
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
        if (floor != Floor::Bricks)
        {
            root.AddComponent<engine::CompoundCollider>().m_mergeFlushBoxes = true;
        }
        for (int x = -12; x < 12; ++x)
        {
            for (int z = -1; z <= 1; ++z)
            {
                const char* surface = floor == Floor::StripedCompound ? StripeAt(x + 0.5f) : "Brick";
                world
                    .Box(surface, Vector3(x + 0.5f, -0.25f, static_cast<float>(z)), Vector3(1, 0.5f, 1),
                         &root.GetTransform())
                    .SetTag(surface);
            }
        }
    }
    engine::SceneObject& ball = world.Ball("Ball", Vector3(-9.7f, 0.25f, 0.1f));
    auto& log = ball.AddComponent<ReportLog>();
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
    if (touchedWrongly != nullptr)
    {
        for (const ReportLog::Entry& entry : log.entries)
        {
            // Points within a hair of a stripe's edge may honestly lie on either side.
            const float x = entry.point.x;
            const bool onEdge = std::fabs(x - std::round(x)) < 1e-3f;
            if (entry.moment != "end" && !onEdge && entry.other != StripeAt(x))
            {
                touchedWrongly->push_back(entry.other + " at x " + std::to_string(x));
            }
        }
    }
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

INSTANTIATE_TEST_SUITE_P(Seams, BrickFloor,
                         ::testing::Values(Floor::Bricks, Floor::CompoundBricks, Floor::StripedCompound),
                         [](const ::testing::TestParamInfo<Floor>& test) {
                             switch (test.param)
                             {
                             case Floor::Bricks:
                                 return std::string("SeparateBricks");
                             case Floor::CompoundBricks:
                                 return std::string("CompoundFloor");
                             default:
                                 return std::string("StripedCompound");
                             }
                         });

TEST(BrickFloor, ContactsOnAMergedFloorNameTheSurfaceUnderTheBall)
{
    std::vector<std::string> wrong;
    RollDown(Floor::StripedCompound, &wrong);
    EXPECT_TRUE(wrong.empty()) << wrong.front();
}

struct MergeCase
{
    const char* name;
    /// Bricks of the 6 x 2 floor, row by row from the north-west; '.' = none, letters = tags.
    const char* layout;
    /// Shapes after merging; -1: merging off, one shape per brick.
    int shapes;
};

// Why each case: a flush floor becomes one box; tags, holes and odd rows keep boxes apart; a
// turned brick never merges; a compound that does not merge keeps every brick.
const MergeCase kMergeCases[] = {
    {"OneSurface", "aaaaaaaaaaaa", 1},        {"TwoSurfacesSideBySide", "aaabbbaaabbb", 2},
    {"AHoleSplitsTheRow", "aa.aaaaaaaaa", 3}, {"ShorterSecondRow", "aaaaaaaaaa..", 2},
    {"TurnedBrick", "aaaaaaaaaaaR", 3},       {"MergingOff", "aaaaaaaaaaaa", -1},
};

class CompoundMerge : public ::testing::TestWithParam<MergeCase>
{};

TEST_P(CompoundMerge, JoinsOnlyFlushBricksOfOneSurface)
{
    PhysicsScene world;
    engine::SceneObject& root = world.scene.CreateObject("Floor");
    auto& compound = root.AddComponent<engine::CompoundCollider>();
    compound.m_mergeFlushBoxes = GetParam().shapes >= 0;
    const std::string layout = GetParam().layout;
    int bricks = 0;
    for (size_t i = 0; i < layout.size(); ++i)
    {
        if (layout[i] == '.')
        {
            continue;
        }
        const Vector3 place(static_cast<float>(i % 6), -0.25f, static_cast<float>(i / 6));
        engine::SceneObject& brick =
            world.Box(std::string(1, layout[i]), place, Vector3(1, 0.5f, 1), &root.GetTransform());
        brick.SetTag(layout[i] == 'R' ? "a" : std::string(1, layout[i]));
        if (layout[i] == 'R')
        {
            brick.GetTransform().SetRotation(engine::Quaternion(Vector3(0, 0.3f, 0)));
        }
        ++bricks;
    }
    world.Steps(1);
    EXPECT_EQ(compound.MemberCount(), bricks);
    EXPECT_EQ(compound.ShapeCount(), GetParam().shapes >= 0 ? GetParam().shapes : bricks);
}

INSTANTIATE_TEST_SUITE_P(Layouts, CompoundMerge, ::testing::ValuesIn(kMergeCases),
                         [](const ::testing::TestParamInfo<MergeCase>& test) { return test.param.name; });

TEST(CompoundMerge, RaysAndTriggersStillFindTheSingleBricks)
{
    PhysicsScene world;
    engine::SceneObject& root = world.scene.CreateObject("Floor");
    auto& compound = root.AddComponent<engine::CompoundCollider>();
    compound.m_mergeFlushBoxes = true;
    for (int x = 0; x < 4; ++x)
    {
        world.Box("Brick" + std::to_string(x), Vector3(static_cast<float>(x), -0.25f, 0), Vector3(1, 0.5f, 1),
                  &root.GetTransform());
    }
    // A floating sensor ball dipping into the third brick only.
    world.physics.SetGravity(Vector3(0.0f));
    engine::SceneObject& sensor = world.Ball("Sensor", Vector3(2.0f, 0.2f, 0));
    sensor.GetComponent<engine::SphereCollider>()->SetTrigger(true);
    auto& log = sensor.AddComponent<ReportLog>();
    world.Steps(2);
    EXPECT_EQ(compound.ShapeCount(), 1);

    engine::RaycastHit hit;
    ASSERT_TRUE(world.physics.Raycast(Vector3(3.2f, 2, 0), Vector3(0, -1, 0), hit, 5.0f));
    EXPECT_EQ(hit.m_collider->GetObject().Name(), "Brick3");
    EXPECT_EQ(log.Moments(), "enter inside");
    EXPECT_EQ(log.First("enter")->other, "Brick2");

    // Moved and turned a quarter about y, the one merged box goes with its frame: local x runs
    // along world -z from (10, 0, 0).
    root.GetTransform().SetPositionAndRotation(Vector3(10, 0, 0),
                                               engine::Quaternion(Vector3(0, 90.0f * engine::kDegToRad, 0)));
    sensor.GetTransform().SetPosition(Vector3(10, 0.2f, -1.0f));
    log.entries.clear();
    world.Steps(2);
    for (const auto& [z, brick] : {std::pair{-3.2f, "Brick3"}, {-2.2f, "Brick2"}, {0.3f, "Brick0"}})
    {
        ASSERT_TRUE(world.physics.Raycast(Vector3(10, 2, z), Vector3(0, -1, 0), hit, 5.0f)) << brick;
        EXPECT_EQ(hit.m_collider->GetObject().Name(), brick);
        EXPECT_NEAR(hit.m_point.y, 0.0f, 0.01f);
    }
    EXPECT_FALSE(world.physics.Raycast(Vector3(3.2f, 2, 0), Vector3(0, -1, 0), hit, 5.0f));
    ASSERT_NE(log.First("enter"), nullptr);
    EXPECT_EQ(log.First("enter")->other, "Brick1");
}

// A compound nobody touched is skipped by the step; a change deep inside or a brick leaving it must
// still be seen.
TEST(BrickFloor, ACompoundFollowsChangesDeepInsideAfterStandingStill)
{
    PhysicsScene world;
    engine::SceneObject& root = world.scene.CreateObject("Floor");
    root.AddComponent<engine::CompoundCollider>();
    engine::SceneObject& row = world.scene.CreateObject("Row", &root.GetTransform());
    engine::SceneObject& moved =
        world.Box("Moved", Vector3(0, -0.25f, 0), Vector3(1, 0.5f, 1), &row.GetTransform());
    engine::SceneObject& leaving =
        world.Box("Leaving", Vector3(3, -0.25f, 0), Vector3(1, 0.5f, 1), &row.GetTransform());
    world.Steps(5);
    const auto hitAt = [&](float x) {
        engine::RaycastHit hit;
        return world.physics.Raycast(Vector3(x, 2, 0), Vector3(0, -1, 0), hit, 5.0f)
                   ? hit.m_collider->GetObject().Name()
                   : std::string("nothing");
    };
    ASSERT_EQ(hitAt(0.0f), "Moved");

    moved.GetTransform().SetLocalPosition(Vector3(6, -0.25f, 0));
    world.Steps(1);
    EXPECT_EQ(hitAt(0.0f), "nothing");
    EXPECT_EQ(hitAt(6.0f), "Moved");

    leaving.GetTransform().SetParent(nullptr);
    leaving.GetTransform().SetPosition(Vector3(-4, -0.25f, 0));
    world.Steps(1);
    EXPECT_EQ(hitAt(3.0f), "nothing");
    EXPECT_EQ(hitAt(-4.0f), "Leaving");
    EXPECT_EQ(root.GetComponent<engine::CompoundCollider>()->MemberCount(), 1);
}

TEST(BrickFloor, CompoundReportsTheSingleBricksUnderTheBall)
{
    PhysicsScene world;
    engine::SceneObject& root = world.scene.CreateObject("Floor");
    root.AddComponent<engine::CompoundCollider>().m_mergeFlushBoxes = true;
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
