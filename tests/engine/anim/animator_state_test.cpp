/*
 * Checks how an animator moves between states, keeps its parameters and writes poses, using one
 * controller called panel. Parameters and Play are requests that later updates act on, so the
 * tests set them, advance time with Step or Update, and then read the state info, the parameters
 * and the x scale. The grow clip makes that scale equal to the time within the clip, so the pose
 * doubles as a clock. The later tests cover deactivation, ignored writes and copies of the object.
 */
#include "tests/engine/anim/anim_fixture.h"

#include "engine/anim/string_hash.h"

namespace {

using anim_test::AnimatorTest;

// Scale x goes 0 -> 1 in one second; "Shown" holds 1, "Hidden" holds 0.
constexpr const char* kGrow = R"({"tracks": [{"component": "Transform", "property": "localScale",
    "tangents": "linear", "keys": [{"t": 0, "v": [0, 1, 1]}, {"t": 1, "v": [1, 1, 1]}]}]})";
// A single key, so the pose is the same whatever the time in the state.
constexpr const char* kShown = R"({"tracks": [{"component": "Transform", "property": "localScale",
    "keys": [{"t": 0, "v": [1, 1, 1]}]}]})";
constexpr const char* kHidden = R"({"tracks": [{"component": "Transform", "property": "localScale",
    "keys": [{"t": 0, "v": [0, 1, 1]}]}]})";

// Coming (grows once) waits for the end of its clip before Leaving may take the trigger; Idle loops.
constexpr const char* kPanel = R"({
  "parameters": [{"name": "Leaving", "type": "trigger"}, {"name": "Active", "type": "trigger"},
                 {"name": "Level", "type": "int", "default": 2}],
  "layers": [{"name": "Base Layer", "defaultState": "Coming", "states": [
    {"name": "Coming", "clip": "grow", "transitions": [
        {"to": "Shown", "exitTime": 1, "conditions": [{"parameter": "Leaving"}]}]},
    {"name": "Shown", "clip": "shown", "transitions": [
        {"to": "Hidden", "duration": 0.5, "conditions": [{"parameter": "Leaving"}]}]},
    {"name": "Hidden", "clip": "hidden"},
    {"name": "Idle", "clip": "grow", "loop": true, "transitions": [
        {"to": "Shown", "exitTime": 0.5, "conditions": [{"parameter": "Active"}]}]}
  ]}]
})";

// Registers the three clips and the panel controller for every test; each test makes its own
// animator from it.
class AnimatorStateTest : public AnimatorTest
{
protected:
    std::shared_ptr<const engine::AnimatorController> controller;

    void SetUp() override
    {
        AddClip("grow", kGrow);
        AddClip("shown", kShown);
        AddClip("hidden", kHidden);
        controller = AddController("panel", kPanel);
    }
    // Looks at layer 0 only. During a blend the current state is still the source, so this stays
    // false for the target until the blend has ended.
    static bool InState(engine::Animator& animator, const char* name)
    {
        return animator.GetCurrentStateInfo(0).IsName(name);
    }
};

TEST_F(AnimatorStateTest, TriggerWaitsForTheExitTimeAndIsConsumedByTheTransition)
{
    engine::Animator& animator = MakeAnimated(controller);
    Step(6, 0.1);
    // Set at 0.6 s. Three more steps reach 0.9, short of exitTime 1; the two after them reach 1.1
    // and let the transition go.
    animator.SetTrigger("Leaving");
    Step(3, 0.1);
    EXPECT_TRUE(InState(animator, "Coming")) << "the transition waits for the end of the clip";
    EXPECT_TRUE(animator.GetBool(engine::StringToHash("Leaving"))) << "the trigger is held meanwhile";
    Step(2, 0.1);
    EXPECT_TRUE(InState(animator, "Shown"));
    EXPECT_FALSE(animator.GetBool(engine::StringToHash("Leaving"))) << "the transition consumed it";
    // Shown has a transition on the same trigger, so a trigger left set here would start the next
    // blend towards Hidden.
    Step(5, 0.1);
    EXPECT_TRUE(InState(animator, "Shown")) << "a consumed trigger does not fire the next transition";
}

TEST_F(AnimatorStateTest, ResetTriggerWithdrawsAHeldTrigger)
{
    engine::Animator& animator = MakeAnimated(controller);
    animator.SetTrigger("Leaving");
    animator.ResetTrigger("Leaving");
    // Two seconds go well past exitTime 1, so only the missing trigger keeps the animator in
    // Coming.
    Step(20, 0.1);
    EXPECT_TRUE(InState(animator, "Coming"));
}

TEST_F(AnimatorStateTest, TriggerNoTransitionUsesStaysSet)
{
    engine::Animator& animator = MakeAnimated(controller);
    // Active is a condition of Idle's transition alone. Coming never tests it, so nothing consumes
    // it.
    animator.SetTrigger("Active");
    Step(20, 0.1);
    EXPECT_TRUE(InState(animator, "Coming"));
    EXPECT_TRUE(animator.GetBool(engine::StringToHash("Active")));
}

TEST_F(AnimatorStateTest, StateInfoReportsHashesLengthAndGrowingNormalizedTime)
{
    engine::Animator& animator = MakeAnimated(controller);
    Step(15, 0.1);
    const engine::AnimatorStateInfo info = animator.GetCurrentStateInfo(0);
    EXPECT_EQ(info.m_shortNameHash, engine::StringToHash("Coming"));
    // The full path is the layer's name, a dot and the state's name; renaming the layer in the
    // JSON changes this hash but not the short one.
    EXPECT_EQ(info.m_fullPathHash, engine::StringToHash("Base Layer.Coming"));
    EXPECT_FLOAT_EQ(info.m_length, 1.0f);
    EXPECT_FALSE(info.m_loop);
    EXPECT_NEAR(info.m_normalizedTime, 1.5f, 1e-4f) << "a state that does not loop counts on past 1";
    EXPECT_FLOAT_EQ(ScaleX(animator), 1.0f) << "and holds its last pose";
}

TEST_F(AnimatorStateTest, LoopingStateCountsLoopsAndWrapsItsPose)
{
    engine::Animator& animator = MakeAnimated(controller);
    animator.Play("Idle");
    // Puts Play into effect without spending time, so the 25 steps count from 0 and end at 2.5:
    // two whole loops and half of the third, hence scale 0.5.
    Step(1, 0.0);
    Step(25, 0.1);
    const engine::AnimatorStateInfo info = animator.GetCurrentStateInfo(0);
    EXPECT_TRUE(info.m_loop);
    EXPECT_NEAR(info.m_normalizedTime, 2.5f, 1e-4f);
    EXPECT_NEAR(ScaleX(animator), 0.5f, 1e-4f);
}

TEST_F(AnimatorStateTest, LoopingExitTimeBelowOneWaitsForTheNextPassOfThatTime)
{
    engine::Animator& animator = MakeAnimated(controller);
    animator.Play("Idle");
    Step(7, 0.1);
    // At 0.7 the exit time 0.5 of this loop has already gone by, so the trigger has to wait for
    // 1.5. Seven steps reach 1.4, two more reach 1.6.
    animator.SetTrigger("Active");
    Step(7, 0.1);
    EXPECT_TRUE(InState(animator, "Idle")) << "0.7 -> 1.4 has not passed 1.5";
    Step(2, 0.1);
    EXPECT_TRUE(InState(animator, "Shown"));
}

TEST_F(AnimatorStateTest, TransitionBlendsOverItsDurationAndReportsTheSourceMeanwhile)
{
    engine::Animator& animator = MakeAnimated(controller);
    animator.Play("Shown");
    Step(1, 0.1);
    animator.SetTrigger("Leaving");
    // This update starts the transition but adds nothing to the blend: the two steps after it make
    // 0.25 of 0.5, which is the half expected below. Had this 0.1 counted, the scale would be 0.3.
    Step(1, 0.1);
    // 0.125 is exact in binary, so four such steps add up to exactly the duration 0.5 and the end
    // of the blend does not hang on rounding.
    Step(2, 0.125);
    EXPECT_TRUE(animator.IsInTransition(0));
    EXPECT_TRUE(InState(animator, "Shown")) << "the current state is the source until the end";
    EXPECT_TRUE(animator.GetNextStateInfo(0).IsName("Hidden"));
    EXPECT_NEAR(ScaleX(animator), 0.5f, 1e-4f) << "half way from 1 to 0";
    Step(2, 0.125);
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_TRUE(InState(animator, "Hidden"));
    EXPECT_FLOAT_EQ(ScaleX(animator), 0.0f);
}

TEST_F(AnimatorStateTest, PlayTakesEffectAtTheNextUpdateAndUpdateZeroShowsItsPose)
{
    engine::Animator& animator = MakeAnimated(controller);
    Step(2, 0.1);
    // The arguments are state, layer and normalized time. Replaying the current state is a jump
    // from 0.2 to 0.25, not a request to be dropped.
    animator.Play("Coming", 0, 0.25f);
    EXPECT_NEAR(animator.GetCurrentStateInfo(0).m_normalizedTime, 0.2f, 1e-4f) << "not yet";
    animator.Update(0.0f);
    EXPECT_TRUE(InState(animator, "Coming"));
    EXPECT_NEAR(animator.GetCurrentStateInfo(0).m_normalizedTime, 0.25f, 1e-5f);
    EXPECT_NEAR(ScaleX(animator), 0.25f, 1e-5f) << "the pose is written at once";
}

TEST_F(AnimatorStateTest, UpdateZeroOnAFreshAnimatorWritesTheFirstPose)
{
    engine::Animator& animator = MakeAnimated(controller);
    // No Step has run, so this call alone has to enter the default state and write the key at time
    // 0.
    animator.Update(0.0f);
    EXPECT_FLOAT_EQ(ScaleX(animator), 0.0f);
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo(0).m_normalizedTime, 0.0f);
}

TEST_F(AnimatorStateTest, DeactivationClearsStateAndParametersByDefault)
{
    engine::Animator& animator = MakeAnimated(controller);
    animator.SetInteger("Level", 7);
    animator.Play("Shown");
    Step(3, 0.1);
    animator.GetObject().SetActive(false);
    // State and parameters are read before any update, so the reset must be complete as soon as
    // the object is active again.
    animator.GetObject().SetActive(true);
    EXPECT_TRUE(InState(animator, "Coming"));
    EXPECT_EQ(animator.GetInteger(engine::StringToHash("Level")), 2) << "back to the default value";
    Step(1, 0.1);
    EXPECT_NEAR(ScaleX(animator), 0.1f, 1e-4f) << "the default state starts over";
}

TEST_F(AnimatorStateTest, KeepStateOnDisableKeepsStateParametersAndPose)
{
    engine::Animator& animator = MakeAnimated(controller);
    animator.SetKeepStateOnDisable(true);
    animator.SetInteger("Level", 7);
    Step(3, 0.1);
    animator.GetObject().SetActive(false);
    // These 0.5 s must leave no trace: the state stands at 0.3 before them and at 0.4 after the
    // one active step that follows.
    Step(5, 0.1);
    EXPECT_NEAR(ScaleX(animator), 0.3f, 1e-4f) << "nothing runs while inactive";
    animator.GetObject().SetActive(true);
    EXPECT_EQ(animator.GetInteger(engine::StringToHash("Level")), 7);
    Step(1, 0.1);
    EXPECT_NEAR(animator.GetCurrentStateInfo(0).m_normalizedTime, 0.4f, 1e-4f);
}

TEST_F(AnimatorStateTest, WritesToAnInactiveAnimatorAreIgnoredWithAWarning)
{
    engine::Animator& animator = MakeAnimated(controller);
    // Without this the reset on deactivation would put Level back to 2 anyway, and the checks
    // below could not tell an ignored write from a cleared one.
    animator.SetKeepStateOnDisable(true);
    animator.GetObject().SetActive(false);
    animator.SetInteger("Level", 9);
    animator.SetTrigger("Leaving");
    animator.Play("Hidden");
    EXPECT_LOG(logs, "anim", "SetInteger ignored: the animator is not active");
    EXPECT_LOG(logs, "anim", "Play ignored: the animator is not active");
    animator.GetObject().SetActive(true);
    EXPECT_EQ(animator.GetInteger(engine::StringToHash("Level")), 2);
    EXPECT_FALSE(animator.GetBool(engine::StringToHash("Leaving")));
    Step(1, 0.1);
    EXPECT_TRUE(InState(animator, "Coming"));
}

TEST_F(AnimatorStateTest, UnknownParameterOrStateIsIgnoredWithAWarning)
{
    engine::Animator& animator = MakeAnimated(controller);
    animator.SetTrigger("Nope");
    // Leaving exists but is a trigger, so this reaches the wrong-type warning and not the
    // unknown-id one.
    animator.SetInteger("Leaving", 3);
    animator.Play("Nowhere");
    EXPECT_LOG(logs, "anim", "has no parameter with id");
    EXPECT_LOG(logs, "anim", "parameter Leaving of controller panel has another type");
    EXPECT_LOG(logs, "anim", "has no state with id");
    Step(1, 0.1);
    EXPECT_TRUE(InState(animator, "Coming"));
}

TEST_F(AnimatorStateTest, CopiesShareTheControllerButNotTheState)
{
    engine::Animator& original = MakeAnimated(controller);
    Step(5, 0.1);
    // Made while the original stands at 0.5. The copy must start from 0, so one shared step leaves
    // them at 0.1 and 0.6.
    engine::SceneObject& copy = engine.Instantiate(original.GetObject());
    auto& copied = *copy.GetComponent<engine::Animator>();
    EXPECT_EQ(copied.Controller(), original.Controller());
    Step(1, 0.1);
    EXPECT_NEAR(copied.GetCurrentStateInfo(0).m_normalizedTime, 0.1f, 1e-4f);
    EXPECT_NEAR(original.GetCurrentStateInfo(0).m_normalizedTime, 0.6f, 1e-4f);
}

} // namespace
