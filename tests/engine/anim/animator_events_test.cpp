/*
 * Drives an animator through short JSON clips and checks which clip events reach the object's
 * recorder, in what order and how often. The clips and one controller are registered in SetUp; a
 * test then picks an update mode or state, advances time with Step and reads m_calls, so those
 * lists hold all calls since the animator was made. The cases cover the size of a frame, the clock
 * the animator follows, loops, an event that switches its own object off, and an event that finds
 * no receiver.
 */
#include "tests/engine/anim/anim_fixture.h"

#include <gmock/gmock.h>

namespace {

using anim_test::AnimatorTest;
using testing::ElementsAre;

// A one-second clip with events at its start, in the middle and at its end.
constexpr const char* kMarked = R"({"length": 1, "events": [
    {"t": 0, "method": "Number", "int": 1}, {"t": 0.5, "method": "Amount", "float": 0.5},
    {"t": 1, "method": "Word", "string": "end"}]})";
// Both events share the time 0.2, so only their order in the list decides that HideMe runs before
// Mark.
constexpr const char* kHide = R"({"length": 1, "events": [{"t": 0.2, "method": "HideMe"},
    {"t": 0.2, "method": "Mark"}]})";
constexpr const char* kTick = R"({"length": 0.5, "events": [{"t": 0.25, "method": "Mark"}]})";

// No default state is named. The tests that never call Play rely on starting in Once, the first
// entry.
constexpr const char* kController = R"({"layers": [{"states": [
    {"name": "Once", "clip": "marked"}, {"name": "Hide", "clip": "hide"},
    {"name": "Tick", "clip": "tick", "loop": true}]}]})";

class AnimatorEventsTest : public AnimatorTest
{
protected:
    std::shared_ptr<const engine::AnimatorController> controller;

    void SetUp() override
    {
        // These names are the ones the controller's states give as their clip, so a rename has to
        // be made in both places.
        AddClip("marked", kMarked);
        AddClip("hide", kHide);
        AddClip("tick", kTick);
        controller = AddController("events", kController);
    }
};

struct FrameCase
{
    double frameSeconds;
    int frames;
    const char* reason;
};

// gtest finds this by argument-dependent lookup and prints the reason; it has to stay in the
// namespace of FrameCase.
void PrintTo(const FrameCase& c, std::ostream* out)
{
    *out << c.reason;
}

// The base fixture is already a gtest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second testing::Test base.
class EventFramesTest : public AnimatorEventsTest, public testing::WithParamInterface<FrameCase>
{};

TEST_P(EventFramesTest, EachEventFiresOnceInTimeOrder)
{
    // Real time, so that a long frame is not capped.
    engine::Animator& animator = MakeAnimated(controller);
    animator.SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
    Step(GetParam().frames, GetParam().frameSeconds);
    EXPECT_THAT(Recorder(animator).m_calls, ElementsAre("Number 1", "Amount 0.500000", "Word end"))
        << GetParam().reason;
}

// Each row runs past the clip's one second. With 0.3 s the frames end at 0.3, 0.6, 0.9 and 1.2, so
// Amount (0.5) falls in the second frame and Word (1) in the fourth.
const FrameCase kFrameCases[] = {
    {1.0 / 60.0, 120, "short frames pass each time once"},
    {0.3, 6, "a long frame jumps over the middle event and still fires it"},
    {0.25, 8, "frames landing exactly on the event times fire them once"},
    {5.0, 2, "a frame longer than the clip fires every event of the pass"},
};
INSTANTIATE_TEST_SUITE_P(Frames, EventFramesTest, testing::ValuesIn(kFrameCases));

TEST_F(AnimatorEventsTest, RealTimeAnimatorFiresEventsWhileTheGameIsPaused)
{
    engine::Animator& realTime = MakeAnimated(controller, "real time");
    realTime.SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
    engine::Animator& gameTime = MakeAnimated(controller, "game time");
    // Set before the first Step, so the game-time animator never advances; its event at time 0
    // must fire all the same.
    engine.GetTime().SetTimeScale(0.0f);
    Step(90, 1.0 / 60.0);
    EXPECT_THAT(Recorder(realTime).m_calls, ElementsAre("Number 1", "Amount 0.500000", "Word end"));
    EXPECT_THAT(Recorder(gameTime).m_calls, ElementsAre("Number 1")) << "only the start: game time stands";
    EXPECT_FLOAT_EQ(gameTime.GetCurrentStateInfo(0).m_normalizedTime, 0.0f);
}

TEST_F(AnimatorEventsTest, PhysicsModeAdvancesByFixedSteps)
{
    engine::Animator& animator = MakeAnimated(controller);
    animator.SetUpdateMode(engine::AnimatorUpdateMode::AnimatePhysics);
    Step(1, 0.1);
    EXPECT_NEAR(animator.GetCurrentStateInfo(0).m_normalizedTime, 0.1f, 1e-4f) << "five steps of 0.02 s";
    engine.GetTime().SetTimeScale(0.0f);
    Step(4, 0.1);
    EXPECT_NEAR(animator.GetCurrentStateInfo(0).m_normalizedTime, 0.1f, 1e-4f) << "no steps while paused";
}

TEST_F(AnimatorEventsTest, LongFrameOverManyLoopsFiresEachEventOncePerFrame)
{
    engine::Animator& animator = MakeAnimated(controller);
    animator.SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
    animator.Play("Tick");
    // Lets Play take effect without using up time, so the next frame covers 0 to 0.3 and passes
    // the event at 0.25 once.
    Step(1, 0.0);
    Step(1, 0.3);
    EXPECT_EQ(Recorder(animator).m_calls.size(), 1u);
    Step(1, 0.45);
    EXPECT_EQ(Recorder(animator).m_calls.size(), 2u) << "0.3 -> 0.75 passes 0.75 (0.25 of the second loop)";
    // Runs from 0.75 to 10.75 s in a clip of 0.5 s, yet the count rises only from 2 to 3.
    Step(1, 10.0);
    EXPECT_EQ(Recorder(animator).m_calls.size(), 3u) << "a frame of twenty loops fires the event once";
}

TEST_F(AnimatorEventsTest, EventThatDeactivatesTheObjectStopsTheRest)
{
    engine::Animator& animator = MakeAnimated(controller);
    animator.Play("Hide");
    Step(5, 0.1);
    EXPECT_THAT(Recorder(animator).m_calls, ElementsAre("HideMe"));
    EXPECT_FALSE(animator.GetObject().ActiveSelf());
}

TEST_F(AnimatorEventsTest, EventWithoutReceiverLogsAnError)
{
    // The event sits at time 0, so the single Step below is enough to reach it.
    AddClip("orphan", R"({"events": [{"t": 0, "method": "NobodyHasThis"}]})");
    auto orphan = AddController("orphan", R"({"layers": [{"states": [{"name": "A", "clip": "orphan"}]}]})");
    MakeAnimated(orphan, "lonely");
    Step(1, 0.1);
    EXPECT_LOG(logs, "core", "no behaviour of the object has a method NobodyHasThis");
}

} // namespace
