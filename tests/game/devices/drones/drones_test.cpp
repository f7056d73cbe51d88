// The drones, their push buttons, bombs and splatters in a small level read from its file: presses
// are real contacts of the ball falling onto a button's head.
#include "engine/anim/animator.h"
#include "engine/core/transform.h"
#include "game/devices/drones/button_push.h"
#include "game/devices/drones/drone.h"
#include "game/devices/drones/drone_bomb.h"
#include "game/devices/drones/drone_splatter.h"
#include "game/devices/drones/flower.h"
#include "game/level/level_object_coin.h"
#include "tests/game/devices/drones/fixture_level.h"
#include "tests/support/log_capture.h"

namespace devices_test {
namespace {

using Gribo::ButtonPush;
using Gribo::Drone;
using Gribo::DroneBomb;
using State = Gribo::PlayerState::State;

// A ball dropped on a button commands the drone, which fetches, carries or drops its bomb over
// many frames; the landed bomb shows a splatter, which in turn reveals a coin and grows a flower.
// The player's state decides whether the buttons are open and the drone is awake. Tests of the
// drone's commands first wait for it at station A, because a command works only for the station
// where the drone is waiting. The positions below must agree with the fixture map, since presses
// are real contacts at those points.
const Vector3 kStationA(0.5f, 1.3f, 0.5f);
const Vector3 kStationB(3.5f, 1.3f, 0.5f);
const Vector3 kGetButton(-4.5f, 0.0f, 0.5f);
const Vector3 kMoveButton(-4.5f, 0.0f, -1.5f);
const Vector3 kDropButtonB(-4.5f, 0.0f, -3.5f);
const Vector3 kSilentButton(-2.5f, 0.0f, 4.5f);
const Vector3 kDropButtonA(-0.5f, 0.0f, 4.5f);
// The ball is parked here to release a button, so the spot must stay clear of them all; the
// nearest one is 2 units away.
const Vector3 kRest(-4.5f, 0.0f, 4.5f);

class DronesTest : public ::testing::Test
{
protected:
    Drone& TheDrone() const { return level.Get<Drone>("Drone 5"); }
    ButtonPush& Button(int id) const { return level.Get<ButtonPush>("PushButton " + std::to_string(id)); }
    bool DroneOnStationAt(const Vector3& station) const
    {
        // Both halves are needed: the state alone would accept the wrong station, and the distance
        // alone would accept a drone that is still flying through.
        return TheDrone().p_state() == Drone::State::OnStation &&
               glm::distance(TheDrone().GetTransform().Position(), station) < 0.2f;
    }
    /// Presses the button by dropping the ball on it, then rolls the ball away so it is released.
    void Press(const Vector3& button)
    {
        // The drone is already reacting when Press returns, because the ball then rests for 40
        // steps. That is why tests can read states such as Get or Moving straight afterwards.
        level.DropBallOn(button);
        level.PutBallAt(kRest, 40);
    }

    FixtureLevel level{DeviceFixturePath("drones", "drones_fixture.tmj"), "DronesFixture"};
};

TEST_F(DronesTest, TheTriggerSendsTheDroneToItsFirstStationAndTheButtonsAreOpen)
{
    ASSERT_TRUE(level.game.StepUntil([&] { return DroneOnStationAt(kStationA); }, 300));
    EXPECT_GT(TheDrone().p_helixSpeed(), 1000.0f) << "the rotor has sped up";
    EXPECT_EQ(Button(10).p_state(), Gribo::TriggerState::Open);
}

TEST_F(DronesTest, AFetchMoveAndDropDeliversTheBombToTheNearestSplatterWhichRevealsItsCoin)
{
    ASSERT_TRUE(level.game.StepUntil([&] { return DroneOnStationAt(kStationA); }, 300));
    auto& bomb = level.Get<DroneBomb>("Bomb 6");
    auto& coin = level.Object("Level/Coins/Coin 1");
    EXPECT_FALSE(coin.ActiveSelf()) << "hidden until its splatter shows";

    Press(kGetButton);
    EXPECT_EQ(TheDrone().p_state(), Drone::State::Get);
    // After fetching, the drone comes back to the station it left, now with the bomb, so the same
    // condition ends the wait.
    ASSERT_TRUE(level.game.StepUntil([&] { return DroneOnStationAt(kStationA); }, 900));
    EXPECT_TRUE(TheDrone().p_hasGrabbedObject());
    EXPECT_TRUE(bomb.GetObject().ActiveSelf()) << "the bomb shows under the clamps";

    Press(kMoveButton);
    ASSERT_TRUE(level.game.StepUntil([&] { return DroneOnStationAt(kStationB); }, 900));
    EXPECT_LT(glm::distance(bomb.GetTransform().Position(), kStationB), 0.5f) << "carried along";

    Press(kDropButtonB);
    EXPECT_FALSE(TheDrone().p_hasGrabbedObject());
    ASSERT_TRUE(level.game.StepUntil([&] { return bomb.p_state() == DroneBomb::State::Last; }, 300));
    EXPECT_NEAR(bomb.GetTransform().Position().y, 0.0f, 0.01f) << "landed on the floor";
    // Both splatters start hidden and only the one nearest to the landed bomb may show, so the
    // other is checked as well.
    EXPECT_TRUE(level.Object("Splatter 8/Splat").ActiveSelf()) << "the nearer splatter shows";
    EXPECT_FALSE(level.Object("Splatter 9/Splat").ActiveSelf());
    ASSERT_TRUE(level.game.StepUntil([&] { return TheDrone().p_state() == Drone::State::OnStation; }, 300))
        << "the clamps close and the drone waits again";
    ASSERT_TRUE(level.game.StepUntil([&] { return coin.ActiveSelf(); }, 120))
        << "the splatter reveals its coin";
    ASSERT_TRUE(level.game.StepUntil(
        [&] {
            // The list can be empty at first, so it is tested before front() is called; the order
            // of the two conditions matters.
            return !level.scene->FindObjectsOfType<Gribo::Flower>().empty() &&
                   !level.scene->FindObjectsOfType<Gribo::Flower>().front()->p_isRunning();
        },
        300))
        << "then its flower grows to its size";
    ASSERT_TRUE(level.game.StepUntil([&] { return !bomb.GetObject().ActiveSelf(); }, 200))
        << "the landed bomb hides after a while";
    // Hiding also returns the bomb to Idle, the end of its cycle.
    EXPECT_EQ(bomb.p_state(), DroneBomb::State::Idle);
}

TEST_F(DronesTest, CommandsForAnotherStationAndADropOfAnEmptyDroneChangeNothingButTheClamps)
{
    ASSERT_TRUE(level.game.StepUntil([&] { return DroneOnStationAt(kStationA); }, 300));
    // This button speaks to station B while the drone waits at A, so nothing may happen, not even
    // the clamps moving.
    Press(kDropButtonB);
    EXPECT_EQ(TheDrone().p_state(), Drone::State::OnStation) << "no drone waits at station B";

    Press(kDropButtonA);
    // Either state is right here: Press has already run many steps, so the empty clamps may or may
    // not have finished their cycle.
    EXPECT_TRUE(TheDrone().p_state() == Drone::State::Drop ||
                TheDrone().p_state() == Drone::State::OnStation);
    ASSERT_TRUE(level.game.StepUntil([&] { return DroneOnStationAt(kStationA); }, 300))
        << "the empty clamps cycle and the drone waits again";
    EXPECT_FALSE(TheDrone().p_hasGrabbedObject());
}

TEST_F(DronesTest, ADroneBusyWhenThePlayerChangesFinishesItsMoveThenLands)
{
    ASSERT_TRUE(level.game.StepUntil([&] { return DroneOnStationAt(kStationA); }, 300));
    Press(kMoveButton);
    // The change of player below means something only while the drone is flying, so the test stops
    // here if it is not.
    ASSERT_EQ(TheDrone().p_state(), Drone::State::Moving);
    level.State().p_state(State::Hammer);
    // The buttons lock at once, although the drone is still finishing its move.
    EXPECT_EQ(Button(11).p_state(), Gribo::TriggerState::Close);
    ASSERT_TRUE(level.game.StepUntil([&] { return TheDrone().p_state() != Drone::State::Moving; }, 900));
    EXPECT_LT(glm::distance(TheDrone().GetTransform().Position(), kStationB), 0.2f) << "it reached B first";
    // The wait above ends on the first state that is not Moving; the landing starts at the latest
    // one step after that.
    level.game.Step(1);
    EXPECT_EQ(TheDrone().p_state(), Drone::State::Disabling);
    ASSERT_TRUE(level.game.StepUntil([&] { return TheDrone().p_state() == Drone::State::Idle; }, 600));
    // The station is at a height of 1.3, so a resting height near 0.3 means the drone came down by
    // about 1.
    EXPECT_NEAR(TheDrone().GetTransform().Position().y, 0.3f, 0.15f) << "landed below its station";

    // Locked buttons ignore the ball; the Super wakes the drone again.
    Press(kMoveButton);
    EXPECT_EQ(Button(11).p_activity(), ButtonPush::Activity::Idle);
    level.State().p_state(State::Super);
    // It rises to station B, the last one it reached, and not to its first station.
    ASSERT_TRUE(level.game.StepUntil([&] { return DroneOnStationAt(kStationB); }, 300));
}

TEST_F(DronesTest, AButtonPressesOncePerVisitAndIsReadyAgainAfterItsReleaseAnimation)
{
    ButtonPush& button = Button(13);
    testing_support::LogCapture log;
    level.DropBallOn(kSilentButton);
    EXPECT_EQ(button.p_activity(), ButtonPush::Activity::Active);
    // The button without an action logs this line at each press, so counting exact matches counts
    // the presses. The text must stay the same as the one the button writes.
    EXPECT_EQ(log.CountExact("<b>ButtonPush :</b> je suis un bouton sans action !"), 1);
    level.DropBallOn(kSilentButton);
    EXPECT_EQ(log.CountExact("<b>ButtonPush :</b> je suis un bouton sans action !"), 1)
        << "a second fall while it is down does not press";
    // Only a few steps are run after the ball leaves, so that Leaving is seen before the release
    // clip ends.
    level.PutBallAt(kRest, 1);
    level.game.Step(2);
    EXPECT_EQ(button.p_activity(), ButtonPush::Activity::Leaving);
    ASSERT_TRUE(level.game.StepUntil([&] { return button.p_activity() == ButtonPush::Activity::Idle; }, 120))
        << "the release clip's event makes it pressable";
    level.DropBallOn(kSilentButton);
    EXPECT_EQ(log.CountExact("<b>ButtonPush :</b> je suis un bouton sans action !"), 2);
}

TEST_F(DronesTest, AButtonDownWhenThePlayerChangesStaysDownUntilTheTriggerLeavesIt)
{
    ButtonPush& button = Button(13);
    testing_support::LogCapture log;
    level.DropBallOn(kSilentButton);
    // The player changes while the ball is still on the button. The button locks in its pressed
    // state, and the ball rolling away afterwards does not release it.
    level.State().p_state(State::Harvester);
    level.PutBallAt(kRest, 30);
    EXPECT_EQ(button.p_activity(), ButtonPush::Activity::Active) << "a locked button is not released";
    // The Trigger opens the button again, but it takes a new visit and a new departure to release
    // it. The last check accepts Leaving or Idle, because only the end of Active matters.
    level.State().p_state(State::Trigger);
    level.DropBallOn(kSilentButton, 30);
    level.PutBallAt(kRest, 3);
    EXPECT_NE(button.p_activity(), ButtonPush::Activity::Active);
}

} // namespace
} // namespace devices_test
