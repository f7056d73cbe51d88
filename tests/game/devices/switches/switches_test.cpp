// Switches, their listeners, closed areas and hidden character bases in a fixture level, touched
// through real contacts of the rolling ball.
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "game/devices/switches/trigger_button.h"
#include "game/progress/player_data.h"
#include "tests/game/devices/switches/device_level.h"

#include <gtest/gtest.h>

namespace switches_test {
namespace {

using State = Gribo::PlayerState::State;
using Gribo::TriggerActivity;
using Gribo::TriggerState;

const Vector3 kSwitch(0.5f, 0.25f, -0.5f);
const Vector3 kOpenSwitch(0.5f, 0.25f, 1.5f);

class SwitchesTest : public ::testing::Test
{
protected:
    // The progress callback has to come in through the constructor, because the level is built in
    // the initializer list, before any test body runs.
    explicit SwitchesTest(const std::function<void(Gribo::PlayerData&)>& progress = {})
        : level(FixturePath("switches", "switches.tmj"), progress)
    {}

    Gribo::TriggerButton& Switch(const std::string& name = "Switch 3")
    {
        return *level.Find(name).GetComponent<Gribo::TriggerButton>();
    }
    /// Rolls the ball into the switch from the left, then takes it away.
    void Touch(const Vector3& at = kSwitch)
    {
        // For the default switch the ball starts at x -0.5 and rolls towards x 0.5 at speed 3.
        level.Launch(at + Vector3(-1.0f, 0.0f, 0.0f), Vector3(3.0f, 0.0f, 0.0f), 30);
        // Parking the ball elsewhere at rest ends the contact, so the next Touch is a new one and
        // not the rest of this one.
        level.Launch(Vector3(-3.5f, 0.25f, -2.5f), Vector3(0.0f), 5);
    }

    DeviceLevel level;
};

TEST_F(SwitchesTest, WithdrawnSwitchIgnoresTheBallUntilTheTriggerBringsItOut)
{
    int raised = 0;
    // Counts the raises over the whole test. Of its three touches the first meets a withdrawn
    // switch, so the count ends at 2.
    auto counter = Switch().m_activityChanged.Subscribe([&](TriggerActivity) { ++raised; });
    Touch();
    EXPECT_EQ(Switch().p_activity(), TriggerActivity::Off) << "the Hammer rolls over a withdrawn switch";
    EXPECT_FALSE(level.Find("Gate 4").ActiveSelf());

    level.Become(State::Trigger);
    level.Steps(40); // the head comes out
    EXPECT_EQ(Switch().p_state(), TriggerState::Open);
    Touch();
    EXPECT_EQ(Switch().p_activity(), TriggerActivity::On);
    EXPECT_TRUE(level.Find("Gate 4").ActiveSelf()) << "the listener shows its gate";
    Touch();
    EXPECT_EQ(Switch().p_activity(), TriggerActivity::Off);
    EXPECT_FALSE(level.Find("Gate 4").ActiveSelf());
    EXPECT_EQ(raised, 2) << "one raise per touch";
}

TEST_F(SwitchesTest, SwitchWithdrawnWhileOnKeepsItsPositionAndItsListenersObject)
{
    level.Become(State::Super);
    level.Steps(40);
    Touch();
    ASSERT_EQ(Switch().p_activity(), TriggerActivity::On);
    // The character changes while the switch is On: withdrawing must alter p_state alone and leave
    // p_activity and the gate as they were.
    level.Become(State::Harvester);
    level.Steps(40);
    EXPECT_EQ(Switch().p_state(), TriggerState::Close);
    EXPECT_EQ(Switch().p_activity(), TriggerActivity::On);
    EXPECT_TRUE(level.Find("Gate 4").ActiveSelf());
    Touch();
    EXPECT_EQ(Switch().p_activity(), TriggerActivity::On) << "a withdrawn switch hears no touch";

    level.Become(State::Trigger);
    level.Steps(40);
    // Brought out again without a touch, the switch must show the position it kept, which is read
    // from the material of the cap under its head.
    const auto* head = level.Find("Switch 3").GetTransform().Find("Head");
    ASSERT_NE(head, nullptr);
    const auto* cap = head->Find("Cap");
    ASSERT_NE(cap, nullptr);
    EXPECT_EQ(cap->GetObject().GetComponent<engine::MeshRenderer>()->SharedMaterial()->Name(), "SwitchOn");
}

TEST_F(SwitchesTest, SwitchPlacedOutShowsItsPositionAndHearsTheBallFromTheStart)
{
    level.Become(State::Trigger); // the player is the Trigger, the switch opened already
    level.Steps(30);
    EXPECT_EQ(Switch("Switch 13").p_state(), TriggerState::Open);
    Touch(kOpenSwitch);
    // A touch flips the switch, so Off after a single touch means it stood at On before the ball
    // came.
    EXPECT_EQ(Switch("Switch 13").p_activity(), TriggerActivity::Off);
}

TEST_F(SwitchesTest, ClosedAreaOpensForItsCharacterOnly)
{
    engine::SceneObject& wall = level.Find("Gate 7");
    EXPECT_TRUE(wall.ActiveSelf()) << "nothing changes at load in game use";
    // Trigger comes twice, the second time after two other characters, so the wall has to open,
    // close, open again and close for Tutorial.
    for (const State state : {State::Trigger, State::Hammer, State::Super, State::Trigger, State::Tutorial})
    {
        level.Become(state);
        EXPECT_EQ(wall.ActiveSelf(), state != State::Trigger) << "character " << static_cast<int>(state);
    }
    // Open, the ball rolls through where the wall stood.
    level.Become(State::Trigger);
    // The ball starts at x 2.5, short of the wall, and can pass x 4 just when the wall is down.
    level.Launch(Vector3(2.5f, 0.25f, 1.5f), Vector3(3.0f, 0.0f, 0.0f), 60);
    EXPECT_GT(level.Ball().GetTransform().Position().x, 4.0f);
}

TEST_F(SwitchesTest, HiddenBaseShowsATenthOfASecondAfterTheCharacterAndStaysShown)
{
    engine::SceneObject& base = level.Find("Level/Bases/Base Harvester");
    EXPECT_FALSE(base.ActiveSelf());
    level.Become(State::Trigger);
    level.Become(State::Hammer); // left again at once: the delayed call still runs
    // Three frames stay below the delay; the five that follow bring the total to eight, which is
    // past it. Both checks are needed to pin the delay from two sides.
    level.Steps(3);
    EXPECT_FALSE(base.ActiveSelf()) << "not before the tenth of a second";
    level.Steps(5);
    EXPECT_TRUE(base.ActiveSelf());
}

// One start of the level: triggerFound is the progress put in before the build, and the three
// flags after it are what must be active once the level is loaded.
struct FoundCase
{
    bool triggerFound;
    bool baseShown;
    bool discoveryWallUp;
    bool hiddenObjectShown;
    const char* reason;
};

const FoundCase kFoundCases[] = {
    {false, false, false, true, "not found yet: the discovery area and the base stay as placed"},
    {true, true, true, false,
     "found in an earlier play: walls up, its object hidden, the base shown at load"},
};

class SwitchesFoundTest : public ::testing::TestWithParam<FoundCase>
{};

TEST_P(SwitchesFoundTest, LoadSettlesFromTheCharactersFoundBefore)
{
    const FoundCase& c = GetParam();
    // The find is stored before the level is built, since this test is about what loading makes of
    // it. A level of its own is made here because each case needs different progress.
    DeviceLevel level(FixturePath("switches", "switches.tmj"),
                      [&](Gribo::PlayerData& data) { data.p_triggerFound(c.triggerFound); });
    EXPECT_EQ(level.Find("Level/Bases/Base Harvester").ActiveSelf(), c.baseShown) << c.reason;
    EXPECT_EQ(level.Find("Gate 11").ActiveSelf(), c.discoveryWallUp) << c.reason;
    EXPECT_EQ(level.Find("Gate 12").ActiveSelf(), c.hiddenObjectShown) << c.reason;
}

INSTANTIATE_TEST_SUITE_P(Found, SwitchesFoundTest, ::testing::ValuesIn(kFoundCases));

// One change to one object of the map, with a part of the message it must cause. The value is JSON
// text, so a string carries its own quotes inside the C++ literal.
struct ConfigCase
{
    int objectId;
    const char* property;
    const char* type;
    const char* value;
    const char* message;
};

// The height row leaves the type empty because CheckReportWith writes height straight into the
// object. Without the inner quotes, the Tutorial row would fail to parse as JSON before the reader
// saw it.
const ConfigCase kConfigCases[] = {
    {5, "button", "object", "0", "object 5 (TriggerButtonListener) property 'button'"},
    {4, "height", "", "0", "a gate must be a rectangle with a size"},
    {10, "character", "string", "\"Tutorial\"", "the Tutorial is never found"},
    {9, "base", "object", "4", "object 9 (SuperBases) property 'base'"},
};

class SwitchesCheckTest : public ::testing::TestWithParam<ConfigCase>
{};

TEST_P(SwitchesCheckTest, EachMisconfigurationHasItsMessage)
{
    const ConfigCase& c = GetParam();
    const std::string report =
        CheckReportWith(FixturePath("switches", "switches.tmj"), c.objectId, c.property, c.type, c.value);
    // The message may be any part of the report. A map that passes gives an empty report, which
    // holds no message and so fails here too.
    EXPECT_NE(report.find(c.message), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(Config, SwitchesCheckTest, ::testing::ValuesIn(kConfigCases));

} // namespace
} // namespace switches_test
