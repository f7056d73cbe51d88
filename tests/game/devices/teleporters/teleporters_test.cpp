// Teleporters in a fixture level: the ball rolled into one is frozen, then put still on the
// target's arrival point, which sends nobody back until the ball has left it.
#include "engine/core/scene_object.h"
#include "engine/physics/rigidbody.h"
#include "game/devices/teleporters/teleporter.h"
#include "game/flow/game_assets.h"
#include "game/progress/player_data.h"
#include "tests/game/devices/switches/device_level.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace switches_test {
namespace {

using State = Gribo::PlayerState::State;

const Vector3 kFrom(-2.5f, 0.25f, 0.5f); // Teleporter 3, sends to 4 after 0.5 s
const Vector3 kTo(2.5f, 0.25f, 2.5f);    // Teleporter 4, sends to 3 after 0.25 s
// The arrival point lies 0.05 above kTo, so the ball is checked against this point right after the
// jump and against kTo once it has settled.
const Vector3 kArrivalAt4(2.5f, 0.3f, 2.5f);

// The level is built with the find already stored, because teleporters active at load read it
// then. The result is constructed directly in the caller's variable, with no copy of the game
// behind it.
DeviceLevel TriggerFoundLevel(bool found = true)
{
    return DeviceLevel(FixturePath("teleporters", "teleporters.tmj"),
                       [found](Gribo::PlayerData& data) { data.p_triggerFound(found); });
}

Gribo::Teleporter& Teleporter(DeviceLevel& level, int id)
{
    return *level.Find("Teleporter " + std::to_string(id)).GetComponent<Gribo::Teleporter>();
}

/// Rolls the ball into the teleporter from its left at a good speed.
void RollInto(DeviceLevel& level, const Vector3& teleporter, int frames)
{
    // The start is one unit to the left, so a launch into kFrom begins at x -3.5 and heads for x
    // -2.5.
    level.Launch(teleporter + Vector3(-1.0f, 0.0f, 0.0f), Vector3(4.0f, 0.0f, 0.0f), frames);
}

float Distance(const Vector3& a, const Vector3& b)
{
    return glm::length(a - b);
}

// Follows one jump by frame counts: 12 to roll in and freeze, 20 in which nothing may move, 12
// more to pass the delay, then 60 to settle. The way back is tried last, after the ball has left
// the target.
TEST(TeleportersTest, TheBallFreezesThenArrivesStillAndUprightOnTheTarget)
{
    DeviceLevel level = TriggerFoundLevel();
    RollInto(level, kFrom, 12);
    EXPECT_TRUE(level.Body().IsKinematic()) << "frozen in the entry volume";
    EXPECT_TRUE(Teleporter(level, 3).m_isActive);
    EXPECT_TRUE(Teleporter(level, 4).m_isActive) << "the target will not send the ball back";
    // Taken after the freeze, so the check below measures drift during the wait and not the roll
    // that led in.
    const Vector3 frozen = level.Ball().GetTransform().Position();
    level.Steps(20);
    EXPECT_LT(Distance(level.Ball().GetTransform().Position(), frozen), 1e-4f);

    level.Steps(12); // past the half second
    EXPECT_FALSE(level.Body().IsKinematic());
    EXPECT_LT(Distance(level.Ball().GetTransform().Position(), kArrivalAt4), 0.1f);
    EXPECT_LT(glm::length(level.Body().Velocity()), 0.5f) << "the speed it came in with is gone";
    level.Steps(60);
    EXPECT_LT(Distance(level.Ball().GetTransform().Position(), kTo), 0.1f)
        << "it rests on the target pad, not in a wall, and is not sent back";
    // The ball has rested here far longer than this teleporter's own 0.25 s delay, so staying put
    // shows that arriving does not count as entering.
    EXPECT_TRUE(Teleporter(level, 4).m_isActive);
    EXPECT_FALSE(Teleporter(level, 3).m_isActive) << "the jump took the ball out of the sender";

    // Leaving the arrival volume makes the target ready: back in, it sends to the first.
    level.Launch(kTo + Vector3(0.0f, 0.0f, -1.5f), Vector3(0.0f), 5);
    EXPECT_FALSE(Teleporter(level, 4).m_isActive);
    // The 40 frames have to cover both the roll and the 0.25 s wait before the return jump.
    RollInto(level, kTo, 40);
    // The expected point is again 0.05 above the pad, the same offset as between kTo and
    // kArrivalAt4.
    EXPECT_LT(Distance(level.Ball().GetTransform().Position(), kFrom + Vector3(0.0f, 0.05f, 0.0f)), 0.2f);
}

TEST(TeleportersTest, ABusyTeleporterSchedulesNoSecondJump)
{
    DeviceLevel level = TriggerFoundLevel();
    RollInto(level, kFrom, 12);
    ASSERT_TRUE(level.Body().IsKinematic());
    // Out and in again while the ball waits: the teleporter is busy.
    level.Launch(kFrom + Vector3(-1.5f, 0.0f, 0.0f), Vector3(0.0f), 2);
    // The ball is set down inside with no speed, so leaving and entering again both fall within
    // the first jump's wait.
    level.Launch(kFrom, Vector3(0.0f), 2);
    level.Steps(30);
    EXPECT_LT(Distance(level.Ball().GetTransform().Position(), kArrivalAt4), 0.2f);
    level.Steps(40);
    EXPECT_LT(Distance(level.Ball().GetTransform().Position(), kTo), 0.2f) << "one jump only";
}

TEST(TeleportersTest, ChangingCharacterOnTheArrivalLeavesTheTargetBusy)
{
    DeviceLevel level = TriggerFoundLevel();
    RollInto(level, kFrom, 45);
    ASSERT_TRUE(Teleporter(level, 4).m_isActive);
    // The change must come before the ball is moved off the pad, so that it is the Hammer who
    // leaves the arrival volume.
    level.Become(State::Hammer);
    level.Launch(kTo + Vector3(0.0f, 0.0f, -1.5f), Vector3(0.0f), 5);
    EXPECT_TRUE(Teleporter(level, 4).m_isActive) << "the Hammer's exit does not reset it";
    // The Super is a character that teleporters do send, so when the ball stays, the busy target
    // is the reason and not the character.
    level.Become(State::Super);
    RollInto(level, kTo, 40);
    EXPECT_GT(Distance(level.Ball().GetTransform().Position(), kFrom), 1.0f) << "still busy: not sent";
}

TEST(TeleportersTest, OneShownDuringThePlayReadsTheFindAndTheCharacterThen)
{
    DeviceLevel level = TriggerFoundLevel(false);
    // Stored after the level was built but before teleporters 5 and 6 are shown: those two meet
    // the find as true, while teleporter 3, active since load, met it as false.
    Gribo::PlayerDataAsset(level.Game().Engine()).p_triggerFound(true); // found at a discovery base
    level.Become(State::Trigger);
    level.Find("Teleporter 5").SetActive(true); // shown by a switch
    level.Find("Teleporter 6").SetActive(true);
    RollInto(level, Vector3(-2.5f, 0.25f, -2.5f), 50);
    EXPECT_LT(Distance(level.Ball().GetTransform().Position(), Vector3(2.5f, 0.25f, -2.5f)), 0.2f);
    // The counterpart to the jump above: same character, same progress, but a teleporter that was
    // there from the start.
    RollInto(level, kFrom, 50);
    EXPECT_GT(Distance(level.Ball().GetTransform().Position(), kTo), 1.0f)
        << "the ones made at load read the find then, and stay off";
}

// Progress at load and the character who rolls in, with whether a jump must follow.
struct WhoCase
{
    bool triggerFound;
    State character;
    bool sent;
    const char* reason;
};

// The two Super rows differ in the find alone, and so do the two Trigger rows; the Hammer and
// Harvester rows keep the find and change the character.
const WhoCase kWhoCases[] = {
    {true, State::Trigger, true, "the Trigger, found"},
    {true, State::Super, true, "the Super, Trigger found"},
    {true, State::Hammer, false, "the Hammer is never sent"},
    {true, State::Harvester, false, "the Harvester is never sent"},
    {false, State::Super, false, "the Trigger not found yet: nothing, even for the Super"},
    {false, State::Trigger, false, "the Trigger not found yet"},
};

class TeleportersWhoTest : public ::testing::TestWithParam<WhoCase>
{};

TEST_P(TeleportersWhoTest, OnlyTheTriggerAndTheSuperAreSentOnceTheTriggerIsFound)
{
    const WhoCase& c = GetParam();
    DeviceLevel level = TriggerFoundLevel(c.triggerFound);
    level.Become(c.character);
    RollInto(level, kFrom, 50);
    // Compares two booleans, so a row that expects no jump fails when the ball does arrive. The
    // 0.5 limit is wide because the ball may still be settling on the pad.
    EXPECT_EQ(Distance(level.Ball().GetTransform().Position(), kTo) < 0.5f, c.sent) << c.reason;
}

INSTANTIATE_TEST_SUITE_P(Who, TeleportersWhoTest, ::testing::ValuesIn(kWhoCases));

// One change to the map and a part of the report it must cause; type is ignored when the property
// is x, y, width or height.
struct ConfigCase
{
    int objectId;
    const char* property;
    const char* type;
    const char* value;
    const char* message;
};

// In Tiled an object reference of 0 means none. Target 3 on object 3 makes the teleporter its own
// target. The x row moves object 4, yet the expected text speaks of it as a target, so the
// complaint comes from the teleporter that sends there.
const ConfigCase kConfigCases[] = {
    {3, "target", "object", "0", "object 3 (Teleporter) property 'target'"},
    {3, "target", "object", "3", "a teleporter cannot send the player to itself"},
    {3, "target", "object", "2", "object 3 (Teleporter) property 'target'"},
    {4, "x", "", "144", "its target 4 stands in a wall"},
    {3, "delay", "float", "-1", "object 3 (Teleporter) property 'delay'"},
};

class TeleportersCheckTest : public ::testing::TestWithParam<ConfigCase>
{};

TEST_P(TeleportersCheckTest, EachMisconfigurationHasItsMessage)
{
    const ConfigCase& c = GetParam();
    const std::string report = CheckReportWith(FixturePath("teleporters", "teleporters.tmj"), c.objectId,
                                               c.property, c.type, c.value);
    // An empty report, which is what a passing map gives, contains no message and fails this
    // check.
    EXPECT_NE(report.find(c.message), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(Config, TeleportersCheckTest, ::testing::ValuesIn(kConfigCases));

} // namespace
} // namespace switches_test
