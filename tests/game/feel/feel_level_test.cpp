// The feel's level classes in a fixture level built by the real loader: the bumper's kick, the help
// panel opening after the level start and stepping on once per volume, the decor, and the checks
// that refuse a misconfigured object.
#include "tests/game/feel/feel_level.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "game/level/level_manager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace feel_test {
namespace {

using engine::Vector3;

constexpr float kBallY = 0.27f;

TEST(BumperTest, RollingOntoItKicksTheBallAlongItsUpAxisAndSpringsThePad)
{
    FeelLevel level;
    engine::SceneObject& bumper = level.Find("Bumper 2");
    level.Launch(Vector3(2.3f, kBallY, -2.5f), Vector3(2.5f, 0.0f, 0.0f), 1);
    // The peak is kept over all 40 frames because the frame of the kick is not fixed and gravity
    // eats into the upward speed right after it.
    float highest = 0.0f;
    for (int i = 0; i < 40; ++i)
    {
        level.Steps(1);
        highest = std::max(highest, level.Body().Velocity().y);
    }
    // A kick of 3 N*s on the ball of 1 kg, straight up (tilt 0).
    EXPECT_GT(highest, 2.5f);
    // 3 N*s on 1 kg gives 3 m/s, with half a metre per second allowed either way. A second full
    // kick added to the first would break this bound.
    EXPECT_LT(highest, 3.5f);
    EXPECT_GT(level.Ball().GetTransform().Position().y, 0.5f) << "in the air";
    auto* animator = bumper.GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // The pad may have sprung and settled again by the last frame, so either state passes.
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Active") ||
                animator->GetCurrentStateInfo(0).IsName("Idle"));
}

TEST(BumperTest, RollingElsewhereIsNoKick)
{
    FeelLevel level;
    // Speed and number of frames match the kick test, so the place is what makes the difference.
    level.Launch(Vector3(-4.0f, kBallY, 1.5f), Vector3(2.5f, 0.0f, 0.0f), 1);
    float highest = 0.0f;
    for (int i = 0; i < 40; ++i)
    {
        level.Steps(1);
        highest = std::max(highest, level.Body().Velocity().y);
    }
    EXPECT_LT(highest, 0.5f);
}

// Adds shortcuts to the fixture level for the help tests. The panel's step is read from the name
// of the state its animator is in on layer 0, not from the panel's own data.
struct HelpLevel : FeelLevel
{
    engine::SceneObject& Panel() { return Find("HelpCanvas 3/Help"); }
    bool InStep(const char* state)
    {
        return Panel().GetComponent<engine::Animator>()->GetCurrentStateInfo(0).IsName(state);
    }
    /// Rolls the ball through the volume centred at x, z = -1.5 and out again.
    void RollThrough(float x)
    {
        // At 3 m/s for 30 frames, half a second, the ball covers about 1.5 m, from z = -0.5 to
        // about -2, and so crosses the centre at -1.5. It is then parked far off for 5 frames, so
        // it has left the volume before a following roll enters it again.
        Launch(Vector3(x, kBallY, -0.5f), Vector3(0.0f, 0.0f, -3.0f), 30);
        Launch(Vector3(-5.0f, kBallY, 1.5f), Vector3(0.0f), 5);
    }
};

TEST(HelpPanelTest, OpensItsDelayAfterTheLevelCanStart)
{
    HelpLevel level;
    EXPECT_FALSE(level.Panel().ActiveInHierarchy());
    // The test raises the event itself in place of the level's own start, so the delay is counted
    // from this point.
    Gribo::LevelManager::m_onLevelCanStart.Raise();
    level.Steps(24);
    EXPECT_FALSE(level.Panel().ActiveInHierarchy()) << "0.4 s of the 0.5 s delay";
    // 12 more frames bring the total to 36, or 0.6 s, just past the 0.5 s delay.
    level.Steps(12);
    EXPECT_TRUE(level.Panel().ActiveInHierarchy());
    EXPECT_TRUE(level.InStep("Step1"));
}

TEST(HelpPanelTest, TheScreensDestructionClosesItButAPendingOpeningStillComes)
{
    HelpLevel level;
    Gribo::LevelManager::m_onLevelCanStart.Raise();
    // 6 frames are 0.1 s, so the opening is still pending when the screen goes.
    level.Steps(6);
    Gribo::LevelManager::m_onScreenDestroyed.Raise();
    // The level's game over stops time; the delayed call waits in game time.
    level.Game().Engine().GetTime().SetTimeScale(1.0f);
    // 30 frames add 0.5 s to the 0.1 s already waited, which takes the call past its 0.5 s delay.
    level.Steps(30);
    EXPECT_TRUE(level.Panel().ActiveInHierarchy());
    Gribo::LevelManager::m_onScreenDestroyed.Raise();
    // No frame runs after the event, so closing has to happen inside the raise itself.
    EXPECT_FALSE(level.Panel().ActiveInHierarchy());
}

TEST(HelpPanelTest, EachTaggedVolumeStepsItOnOnce)
{
    HelpLevel level;
    Gribo::LevelManager::m_onLevelCanStart.Raise();
    // 40 frames are about 0.67 s, enough for the panel to have opened and shown its first step.
    level.Steps(40);
    ASSERT_TRUE(level.InStep("Step1"));
    level.RollThrough(-2.5f);
    EXPECT_TRUE(level.InStep("Step2"));
    level.RollThrough(-2.5f);
    EXPECT_TRUE(level.InStep("Step2")) << "a volume entered twice counts once";
    // This is a second volume at another x, so it counts although the first one is used up.
    level.RollThrough(-0.5f);
    EXPECT_TRUE(level.InStep("Step3")) << "any volume of the panel steps it on";
}

TEST(DecorTest, TheRandomDecorShowsOneCandidateAtAWholeDegreeHeading)
{
    FeelLevel level;
    int shown = 0;
    for (engine::Transform* candidate : level.Find("RandomDecor 6").GetTransform().Children())
    {
        if (!candidate->GetObject().ActiveSelf())
        {
            continue;
        }
        ++shown;
        // The heading is random, so the test checks only that it is a whole number of degrees; the
        // tolerance covers rounding in the conversion to Euler angles.
        const float heading = candidate->EulerAngles().y;
        EXPECT_NEAR(heading, std::round(heading), 0.01f);
    }
    EXPECT_EQ(shown, 1);
}

TEST(DecorTest, TheSpinningDecorTurnsInGameTimeAndStopsWhileTheGameIsPaused)
{
    FeelLevel level;
    engine::Transform& rotor = level.Find("SpinningDecor 7/Rotor").GetTransform();
    const engine::Quaternion before = rotor.Rotation();
    level.Steps(30);
    // 180 degrees a second for half a second.
    EXPECT_NEAR(glm::degrees(glm::angle(glm::inverse(before) * rotor.Rotation())), 90.0f, 3.0f);
    level.Game().Engine().GetTime().SetTimeScale(0.0f);
    // The reference is taken two frames after the time scale drops, so a frame still under way at
    // the change cannot count as turning.
    level.Steps(2);
    const engine::Quaternion paused = rotor.Rotation();
    level.Steps(30);
    EXPECT_LT(glm::degrees(glm::angle(glm::inverse(paused) * rotor.Rotation())), 0.01f);
}

// One change to the fixture and a piece of the refusal it must cause. The value is JSON text, and
// the type stays empty for the object's own x, y, width and height.
struct CheckCase
{
    int objectId;
    const char* property;
    const char* type;
    const char* value;
    const char* message;
};

class FeelCheckTest : public testing::TestWithParam<CheckCase>
{};

// The texts rows try an empty name, a name that leaves its folder and a well-formed name without a
// file. The panel rows point to no object (0) and to object 2, the one whose kick force the last
// row sets to 0.
const CheckCase kCheckCases[] = {
    {3, "texts", "string", "\"\"", "is not a help text name"},
    {3, "texts", "string", "\"../credits\"", "is not a help text name"},
    {3, "texts", "string", "\"nowhere\"", "content/texts/help_nowhere.json cannot be read"},
    {4, "width", "", "0", "a help volume must be a rectangle with a size"},
    {4, "panel", "object", "0", "panel"},
    {4, "panel", "object", "2", "panel"},
    {8, "height", "", "0", "a scrolling decor must be a rectangle with a size"},
    {2, "force", "float", "0", "force"},
};

TEST_P(FeelCheckTest, RefusesTheMisconfiguredObject)
{
    const CheckCase& c = GetParam();
    // The same editing route with a valid value must give an empty report, so a refusal below
    // comes from the case's change and not from the editing or the fixture.
    EXPECT_EQ(CheckReportWith(1, "character", "string", "\"Tutorial\""), "") << "the fixture passes";
    const std::string report = CheckReportWith(c.objectId, c.property, c.type, c.value);
    // Only part of the report is matched, so it may hold other text around the message.
    EXPECT_NE(report.find(c.message), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(Objects, FeelCheckTest, testing::ValuesIn(kCheckCases));

} // namespace
} // namespace feel_test
