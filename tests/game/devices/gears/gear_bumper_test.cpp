// Gear bumpers in a fixture level, through real contacts: the pad punches a ball rolled into its
// front only; the Hammer and the Super drive a gear mad by hitting its body, and it settles back;
// a group breaks and opens its cage only when all of its gears are mad together.
#include "game/devices/gears/gear_bumper.h"
#include "game/devices/gears/gear_bumper_manager.h"

#include "engine/anim/animator.h"
#include "engine/physics/rigidbody.h"
#include "tests/game/devices/gears/device_level.h"

#include <gtest/gtest.h>

namespace device_test {
namespace {

using engine::Vector3;
using Gribo::GearBumper;
using Gribo::PlayerState;

constexpr const char* kFixture = "tests/game/devices/gears/gears.tmj";
// The lone gear (no group) stands at (0, -1) and pushes towards +z (the map's top); the group's at z = 3.
constexpr const char* kLone = "GearBumper 7";
const Vector3 kLoneAt(0.0f, 0.0f, -1.0f);

class GearBumperTest : public testing::Test
{
protected:
    DeviceLevel level{kFixture};

    GearBumper& Gear(const char* name) { return level.Get<GearBumper>(name); }
    // Rolls the ball into a gear's body from behind (its back, away from the pad).
    void HitBody(const Vector3& gearAt)
    {
        level.Throw(gearAt + Vector3(0.0f, 0.25f, -0.9f), Vector3(0.0f, 0.0f, 3.0f));
        level.StepSeconds(0.4);
    }
    bool ArmActive(const char* name)
    {
        return level.Get<engine::Animator>(name).GetCurrentStateInfo(0).IsName("Active");
    }
};

TEST_F(GearBumperTest, PadPunchesABallRolledIntoItsFrontOnly)
{
    level.Throw(kLoneAt + Vector3(0.0f, 0.25f, 1.6f), Vector3(0.0f, 0.0f, -3.0f));
    ASSERT_TRUE(level.StepUntil([&] { return level.Ball().Velocity().z > 3.0f; }, 1.0))
        << "thrown back along the gear's forward axis";
    EXPECT_GT(Gear(kLone).p_directionLocal().z, 0.5f);
    EXPECT_TRUE(ArmActive(kLone));
    level.StepSeconds(1.0);

    // From the side the contact normal has no forward part: no punch.
    level.Throw(kLoneAt + Vector3(1.0f, 0.25f, 0.68f), Vector3(-3.0f, 0.0f, 0.0f));
    level.StepSeconds(0.4);
    EXPECT_LT(Gear(kLone).p_directionLocal().z, 0.5f);
    EXPECT_LT(std::abs(level.Ball().Velocity().z), 1.0f);
    EXPECT_FALSE(ArmActive(kLone));
}

struct BodyHitCase
{
    PlayerState::State m_character;
    GearBumper::State m_expected;
};

class GearBodyHitTest : public GearBumperTest, public testing::WithParamInterface<BodyHitCase>
{};

TEST_P(GearBodyHitTest, OnlyTheHammerAndTheSuperDriveAGearMad)
{
    level.SetCharacter(GetParam().m_character);
    HitBody(kLoneAt);
    EXPECT_EQ(Gear(kLone).p_state(), GetParam().m_expected);
}

const BodyHitCase kBodyHits[] = {
    {PlayerState::State::Tutorial, GearBumper::State::Idle},
    {PlayerState::State::Harvester, GearBumper::State::Idle},
    {PlayerState::State::Trigger, GearBumper::State::Idle},
    {PlayerState::State::Hammer, GearBumper::State::Mad},
    {PlayerState::State::Super, GearBumper::State::Mad},
};
INSTANTIATE_TEST_SUITE_P(Characters, GearBodyHitTest, testing::ValuesIn(kBodyHits));

TEST_F(GearBumperTest, AMadGearSpinsAtLeastItsMadTimeSettlesAndNeverBreaksWithoutAGroup)
{
    level.SetCharacter(PlayerState::State::Hammer);
    HitBody(kLoneAt);
    ASSERT_EQ(Gear(kLone).p_state(), GearBumper::State::Mad);
    EXPECT_TRUE(level.Object("GearBumper 7/Sparks").ActiveSelf());
    const double madAt = level.game.GameSeconds();
    ASSERT_TRUE(level.StepUntil([&] { return Gear(kLone).p_state() != GearBumper::State::Mad; }, 6.0));
    EXPECT_GE(level.game.GameSeconds() - madAt, 3.0 - 0.4) << "the default mad time, less the hit's frames";
    EXPECT_EQ(Gear(kLone).p_state(), GearBumper::State::Reset);
    EXPECT_FALSE(level.Object("GearBumper 7/Sparks").ActiveSelf());

    // A gear settling back can be made mad again at once.
    HitBody(kLoneAt);
    EXPECT_EQ(Gear(kLone).p_state(), GearBumper::State::Mad);
    ASSERT_TRUE(level.StepUntil([&] { return Gear(kLone).p_state() == GearBumper::State::Idle; }, 12.0));
    EXPECT_TRUE(level.Get<GearBumper>(kLone).IsEnabled());
}

TEST_F(GearBumperTest, TheGroupBreaksAndOpensItsCageWhenAllAreMadTogether)
{
    level.SetCharacter(PlayerState::State::Super);
    for (const float x : {-2.0f, 0.0f, 2.0f})
    {
        HitBody(Vector3(x, 0.0f, 3.0f));
    }
    for (const char* name : {"GearBumper 4", "GearBumper 5", "GearBumper 6"})
    {
        EXPECT_EQ(Gear(name).p_state(), GearBumper::State::Mad) << name;
    }
    EXPECT_TRUE(level.Object("GearCage 2").ActiveSelf());
    level.StepSeconds(1.1);
    for (const char* name : {"GearBumper 4", "GearBumper 5", "GearBumper 6"})
    {
        EXPECT_EQ(Gear(name).p_state(), GearBumper::State::Broken) << name;
        EXPECT_FALSE(Gear(name).IsEnabled());
    }
    EXPECT_FALSE(level.Object("GearCage 2").ActiveSelf()) << "the cage opened";
    EXPECT_FALSE(level.Object("GearBumper 4/EngineSound").ActiveSelf());
    EXPECT_EQ(Gear(kLone).p_state(), GearBumper::State::Idle) << "not in the group";
}

TEST_F(GearBumperTest, AGearThatSettledBeforeTheLastTurnedMadKeepsTheCageShut)
{
    level.SetCharacter(PlayerState::State::Hammer);
    HitBody(Vector3(-2.0f, 0.0f, 3.0f));
    HitBody(Vector3(0.0f, 0.0f, 3.0f));
    ASSERT_TRUE(
        level.StepUntil([&] { return Gear("GearBumper 4").p_state() != GearBumper::State::Mad; }, 6.0));
    HitBody(Vector3(2.0f, 0.0f, 3.0f));
    level.StepSeconds(1.5);
    EXPECT_NE(Gear("GearBumper 6").p_state(), GearBumper::State::Broken);
    EXPECT_TRUE(level.Object("GearCage 2").ActiveSelf());
    ASSERT_NE(Gribo::GearBumperManager::p_me(), nullptr);
    EXPECT_FALSE(Gribo::GearBumperManager::p_me()->p_isCalled());
}

} // namespace
} // namespace device_test
