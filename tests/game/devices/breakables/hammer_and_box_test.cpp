// The game hammer, the turning face and the manure box through real contacts: a strike down on the
// ball sends it back to its respawn point, a touch on the side does not; a touch turns the face;
// a landing in manure splashes once until the ball has gone away.
#include "game/devices/breakables/breakable_builders.h"

#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"
#include "game/player/falling_reset_position.h"
#include "tests/game/devices/breakables/breakables_world.h"

#include <gtest/gtest.h>

namespace breakables_test {
namespace {

// Lets a ball meet the hammer, the turning face and the manure box, and reads the outcome from
// states, transforms and an event. HammerWorld adds a hammer at the origin and counts the reset
// event, the sign that a strike sent the ball back. The callback holds a pointer to its world, so
// a HammerWorld must stay where it was built. The other tests build their device in a plain
// BreakablesWorld, whose constructor has already loaded the animation controllers.
class HammerWorld : public BreakablesWorld
{
public:
    HammerWorld()
    {
        Gribo::GameHammer::Settings settings;
        settings.m_timeToWait = 1.0f;
        hammer = &Gribo::AddGameHammer(Root("Hammer", Vector3(0.0f)), 1.0f, settings);
        resets = Gribo::FallingResetPosition::m_onResetPosition.Subscribe([this] { ++resetCount; });
    }

    Gribo::GameHammer* hammer = nullptr;
    int resetCount = 0;
    engine::Subscription resets;
};

TEST(GameHammerTest, StrikesAfterEachWaitAndCountsAgainOnceAtRest)
{
    HammerWorld world;
    // 49 steps are 0.98 s, just short of the wait of 1 s; the strike must then begin within five
    // more.
    world.Steps(49);
    EXPECT_EQ(world.hammer->p_state(), Gribo::GameHammer::State::Idle);
    ASSERT_TRUE(
        world.StepUntil([&] { return world.hammer->p_state() == Gribo::GameHammer::State::Active; }, 5));
    engine::Transform& arm = world.scene.FindObject("Hammer/Pivot/Arm")->GetTransform();
    // No component of a unit vector exceeds 1, so the first sample replaces this.
    float lowest = 1.0f;
    for (int i = 0; i < 40; ++i)
    {
        world.Steps(1);
        // The arm passes its lowest point and rises again, so it is sampled at each step. Below
        // -0.95 it is within about 18 degrees of straight down.
        lowest = std::min(lowest, arm.Forward().y);
    }
    EXPECT_LT(lowest, -0.95f) << "the arm came down along +z";
    ASSERT_TRUE(
        world.StepUntil([&] { return world.hammer->p_state() == Gribo::GameHammer::State::Idle; }, 100));
}

TEST(GameHammerTest, AStrikeDownOnTheBallSendsItBack)
{
    HammerWorld world;
    // z = 1 puts the ball under the arm, which comes down along +z.
    world.PlayerBall(Vector3(0.0f, 0.25f, 1.0f));
    // 2.4 s cover the wait of 1 s and the strike after it.
    world.Steps(120);
    EXPECT_GE(world.resetCount, 1);
}

TEST(GameHammerTest, ATouchOnTheSideOfTheHeadDoesNothing)
{
    HammerWorld world;
    engine::SceneObject& ball = world.PlayerBall(Vector3(0.0f, 0.25f, -1.0f));
    // At rest the head stands over the post; the ball falls on its top, across the strike axis.
    world.Drop(ball, Vector3(0.0f, 2.2f, 0.0f), 30);
    EXPECT_EQ(world.resetCount, 0);
}

TEST(TurningCubeSideTest, ATouchTurnsTheFace)
{
    BreakablesWorld world;
    Gribo::AddTurningFace(world.Root("Face", Vector3(0.0f)), 0.8f);
    engine::Transform& face = world.scene.FindObject("Face/Cube/Hinge/Face")->GetTransform();
    // The animator sits on the hinge, while the face whose direction is measured is the hinge's
    // child.
    auto* animator = world.scene.FindObject("Face/Cube/Hinge")->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    world.Steps(5);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Idle"));
    world.PlayerBall(Vector3(0.0f, 1.2f, 0.0f));
    float lowest = 1.0f;
    for (int i = 0; i < 60; ++i)
    {
        world.Steps(1);
        lowest = std::min(lowest, face.Up().y);
    }
    // An up vector that began at +1 has passed -0.9, within about 26 degrees of upside down.
    EXPECT_LT(lowest, -0.9f) << "turned over";
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Turned"));
}

TEST(ManureBoxTest, ALandingSplashesOnceUntilTheBallHasGoneAway)
{
    BreakablesWorld world;
    Gribo::ManureBox::Settings settings;
    // A ball must get more than 1 unit away before a landing can splash again.
    settings.m_maxDistance = 1.0f;
    Gribo::ManureBox& box =
        Gribo::AddManureBox(world.Root("Box", Vector3(0.0f)), engine::Vector2(3.0f), settings);
    engine::Transform& splash = world.scene.FindObject("Box/Splash")->GetTransform();
    auto* particles = splash.GetObject().GetComponent<engine::ParticleSystem>();
    engine::SceneObject& ball = world.PlayerBall(Vector3(-0.5f, 1.0f, 0.0f));
    world.Steps(30);
    EXPECT_TRUE(box.p_isIn());
    EXPECT_TRUE(particles->IsAlive());
    EXPECT_NEAR(splash.Position().x, -0.5f, 0.05f) << "at the contact point";
    EXPECT_NEAR(splash.Forward().y, 1.0f, 0.001f) << "thrown up";

    // The ball lands only 0.4 from the last splash. A new one would have moved the effect to about
    // x = -0.1, well outside the tolerance.
    world.Drop(ball, Vector3(-0.1f, 0.6f, 0.0f), 30);
    EXPECT_NEAR(splash.Position().x, -0.5f, 0.05f) << "still near the last splash: no new one";

    // x = 4 is beyond the distance and also off the box, which ends at x = 1.5.
    world.Drop(ball, Vector3(4.0f, 0.3f, 0.0f), 10);
    EXPECT_FALSE(box.p_isIn()) << "farther than maxDistance";
    world.Drop(ball, Vector3(1.0f, 1.0f, 0.0f), 30);
    EXPECT_TRUE(box.p_isIn());
    EXPECT_NEAR(splash.Position().x, 1.0f, 0.05f) << "the next landing splashes again";
}

} // namespace
} // namespace breakables_test
