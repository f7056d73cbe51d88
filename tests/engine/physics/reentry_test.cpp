// A collider or body that leaves the simulation and comes back reuses what it had; it must behave
// exactly as a new one joining at that moment would: the same motion, bit for bit, and the same
// reports. Also: what an object keeps while away goes cleanly with it or with the engine.
#include "tests/engine/physics/physics_scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace physics_test {
namespace {

using engine::SceneObject;
using engine::Vector3;

constexpr int kLeave = 30;
constexpr int kReturn = 40;
constexpr int kEnd = 120;

/// The world of one run: a floor, a block the ball rolls against and a trigger on its way.
struct Course
{
    PhysicsScene world;
    SceneObject* ball = nullptr;
    SceneObject* block = nullptr;
    SceneObject* gate = nullptr;

    Course()
    {
        world.physics.SetGravity(Vector3(2.0f, -9.81f, 0.5f));
        world.Box("Floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(20.0f, 1.0f, 20.0f));
        block = &world.Box("Block", Vector3(0.6f, 0.25f, 0.0f), Vector3(0.5f));
        gate = &world.Box("Gate", Vector3(-0.1f, 0.25f, 0.0f), Vector3(0.1f, 0.5f, 2.0f));
        gate->GetComponent<engine::BoxCollider>()->SetTrigger(true);
        ball = &NewBall(Vector3(0.0f, 0.25f, 0.0f));
    }

    SceneObject& NewBall(const Vector3& at)
    {
        SceneObject& made = world.Ball("Ball", at);
        made.AddComponent<ReportLog>();
        return made;
    }

    /// A new object in the place, pose and shape of one, with the same settings.
    SceneObject& Copy(const SceneObject& of)
    {
        const engine::Transform& from = of.GetTransform();
        SceneObject* made = nullptr;
        if (&of == ball)
        {
            made = &NewBall(from.Position());
        }
        else
        {
            made = &world.Box(of.Name(), from.Position(), from.LocalScale());
            made->GetComponent<engine::BoxCollider>()->SetTrigger(
                of.GetComponent<engine::BoxCollider>()->IsTrigger());
        }
        made->GetTransform().SetRotation(from.Rotation());
        return *made;
    }
};

struct Track
{
    std::vector<Vector3> positions;
    std::vector<Vector3> velocities;
    /// The ball's reports from the return on.
    std::string reports;
};

struct LeaveCase
{
    const char* name;
    /// Which object leaves and comes back.
    SceneObject* Course::*who;
    /// How it leaves (away = true) and comes back; the fresh run only ever sends it away.
    std::function<void(SceneObject&, bool away)> toggle;
    /// What changes while it is away, in both runs, before it (or its copy) comes back.
    std::function<void(SceneObject&)> meanwhile;
};

void SetActive(SceneObject& object, bool away)
{
    object.SetActive(!away);
}

void NothingChanges(SceneObject&)
{}

/// Plays the course; at kReturn the leaver comes back itself, or (fresh) a new copy joins instead.
Track Play(const LeaveCase& c, bool fresh)
{
    Course course;
    Track track;
    SceneObject* leaver = course.*c.who;
    size_t reportsFrom = 0;
    for (int step = 0; step < kEnd; ++step)
    {
        if (step == kLeave)
        {
            c.toggle(*leaver, true);
        }
        if (step == kReturn)
        {
            c.meanwhile(*leaver);
            if (fresh)
            {
                // The old one stays away for good.
                leaver->SetActive(false);
                SceneObject& copy = course.Copy(*leaver);
                course.*c.who = &copy;
            }
            else
            {
                c.toggle(*leaver, false);
            }
            // A returning body keeps its motion; a new one has none: both go on alike.
            engine::Rigidbody& body = PhysicsScene::Body(*course.ball);
            body.SetVelocity(Vector3(1.0f, 0.0f, 0.2f));
            body.SetAngularVelocity(Vector3(0.0f));
            reportsFrom = course.ball->GetComponent<ReportLog>()->entries.size();
        }
        course.world.Steps(1);
        const engine::Rigidbody& body = PhysicsScene::Body(*course.ball);
        track.positions.push_back(course.ball->GetTransform().Position());
        track.velocities.push_back(body.Velocity());
    }
    const std::vector<ReportLog::Entry>& entries = course.ball->GetComponent<ReportLog>()->entries;
    for (size_t i = reportsFrom; i < entries.size(); ++i)
    {
        track.reports += entries[i].moment + ":" + entries[i].other + " ";
    }
    return track;
}

const LeaveCase kLeaveCases[] = {
    {"BlockSwitchedOff", &Course::block, SetActive, NothingChanges},
    {"BlockColliderDisabled", &Course::block,
     [](SceneObject& object, bool away) { object.GetComponent<engine::BoxCollider>()->SetEnabled(!away); },
     NothingChanges},
    {"BlockResizedWhileAway", &Course::block, SetActive,
     [](SceneObject& object) { object.GetTransform().SetLocalScale(Vector3(0.8f, 0.4f, 1.5f)); }},
    {"BlockTurnedTriggerWhileAway", &Course::block, SetActive,
     [](SceneObject& object) { object.GetComponent<engine::BoxCollider>()->SetTrigger(true); }},
    {"GateSwitchedOff", &Course::gate, SetActive, NothingChanges},
    {"BallSwitchedOff", &Course::ball, SetActive, NothingChanges},
    {"BallBodyDisabled", &Course::ball,
     [](SceneObject& object, bool away) { PhysicsScene::Body(object).SetEnabled(!away); }, NothingChanges},
};

class ComingBack : public ::testing::TestWithParam<LeaveCase>
{};

TEST_P(ComingBack, BehavesExactlyAsANewObject)
{
    const Track back = Play(GetParam(), false);
    const Track fresh = Play(GetParam(), true);
    ASSERT_EQ(back.positions.size(), fresh.positions.size());
    for (size_t step = 0; step < back.positions.size(); ++step)
    {
        // Bit for bit: stored plays depend on it.
        ASSERT_EQ(back.positions[step], fresh.positions[step]) << "step " << step;
        ASSERT_EQ(back.velocities[step], fresh.velocities[step]) << "step " << step;
    }
    EXPECT_EQ(back.reports, fresh.reports);
    // The course really is played: after the return the ball still meets the block.
    EXPECT_NE(back.reports.find("Block"), std::string::npos) << back.reports;
}

INSTANTIATE_TEST_SUITE_P(LeaveCases, ComingBack, ::testing::ValuesIn(kLeaveCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ComingBack, ReturnsWithItsLayerRulesAndAFreshEnter)
{
    PhysicsScene world;
    world.physics.IgnoreLayerCollision(0, 3, true);
    world.Box("Floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(20.0f, 1.0f, 20.0f));
    SceneObject& ghost = world.Box("Ghost", Vector3(0.0f, 0.25f, 0.0f), Vector3(0.5f));
    ghost.SetLayer(3);
    SceneObject& zone = world.Box("Zone", Vector3(0.0f, 0.25f, 0.0f), Vector3(2.0f));
    zone.GetComponent<engine::BoxCollider>()->SetTrigger(true);
    SceneObject& ball = world.Ball("Ball", Vector3(0.0f, 0.25f, 0.0f));
    auto& log = ball.AddComponent<ReportLog>();
    world.Steps(2);
    ASSERT_EQ(log.Count("enter"), 1);
    ASSERT_EQ(log.Count("begin"), 1); // the floor only

    ghost.SetActive(false);
    zone.SetActive(false);
    world.Steps(1);
    ghost.SetActive(true);
    zone.SetActive(true);
    world.Steps(2);
    // Left without an exit, back with a new enter; the ignored layer still lets the ball through.
    EXPECT_EQ(log.Count("enter"), 2);
    EXPECT_EQ(log.Count("exit"), 0);
    EXPECT_EQ(log.Count("begin"), 1);
    EXPECT_NEAR(ball.GetTransform().Position().x, 0.0f, 1e-4f);
}

TEST(ComingBack, WhatIsKeptAwayGoesWithTheObjectOrTheEngine)
{
    {
        PhysicsScene world;
        world.Box("Floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(20.0f, 1.0f, 20.0f));
        SceneObject& gone = world.Ball("Gone", Vector3(0.0f, 0.25f, 0.0f));
        SceneObject& kept = world.Box("Kept", Vector3(3.0f, 0.25f, 0.0f), Vector3(0.5f));
        world.Steps(2);
        gone.SetActive(false);
        kept.SetActive(false);
        world.Steps(1);
        world.engine.Destroy(gone);
        world.Steps(1);
        // A newcomer takes the place of the destroyed one and rests on the floor.
        SceneObject& next = world.Ball("Next", Vector3(0.0f, 0.5f, 0.0f));
        world.Steps(50);
        EXPECT_NEAR(next.GetTransform().Position().y, 0.25f, 0.02f);
        // The engine ends with "Kept" still away.
    }
    SUCCEED();
}

} // namespace
} // namespace physics_test
