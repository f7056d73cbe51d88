/*
 * Checks how frames of a given length turn into fixed steps, waits and delayed calls. A counter
 * behaviour tallies its updates and notes when its sequences resume, while the tests step the
 * engine by frames of chosen length. Game time can be scaled or stopped, and real time runs on
 * regardless. The later tests show what survives when the owner is disabled, deactivated or
 * destroyed.
 */
#include "engine/core/method_registry.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

#include <gmock/gmock.h>

namespace {

class Counter : public engine::Behaviour
{
public:
    int m_fixedSteps = 0;
    int m_updates = 0;
    int m_calls = 0;
    std::vector<std::string> m_events;

    // Reached through its registered name by Invoke, not called directly.
    void Ping() { ++m_calls; }

    engine::Sequence WaitGame(float seconds)
    {
        co_await engine::WaitSeconds{seconds};
        m_events.push_back("game");
    }
    engine::Sequence WaitReal(float seconds)
    {
        co_await engine::WaitRealSeconds{seconds};
        m_events.push_back("real");
    }
    // Awaiting another sequence suspends this one until the inner one has ended.
    engine::Sequence Nested()
    {
        m_events.push_back("outer begins");
        co_await WaitGame(0.05f);
        m_events.push_back("outer ends");
    }

protected:
    void FixedUpdate() override { ++m_fixedSteps; }
    void Update() override { ++m_updates; }
};

class TimeTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        // SetUp runs for each test, but the method should be registered once per process.
        static bool registered = false;
        if (!registered)
        {
            engine::RegisterMethod<Counter>("Ping", &Counter::Ping);
            registered = true;
        }
        object = &scene.CreateObject("counter");
        counter = &object->AddComponent<Counter>();
    }
    // Both pointers refer to things the scene owns, so they must not be used once the object is
    // destroyed.
    engine::SceneObject* object = nullptr;
    Counter* counter = nullptr;
};

struct StepCase
{
    double frameSeconds;
    int frames;
    int expectedSteps;
    const char* reason;
};

// Name the row by its reason in test listings.
void PrintTo(const StepCase& c, std::ostream* out)
{
    *out << c.reason;
}

class FixedStepTable : public TimeTest, public testing::WithParamInterface<StepCase>
{};

TEST_P(FixedStepTable, StepsCatchUpWithGameTime)
{
    const StepCase& c = GetParam();
    Step(c.frames, c.frameSeconds);
    EXPECT_EQ(counter->m_fixedSteps, c.expectedSteps) << c.reason;
}

// The steps are 0.02 s long. Ten frames of 0.01 s make 0.1 s and five steps. A capped frame of 1/3
// s holds 16.67 steps, so 16 run. Three such frames make 50 rather than 48, because the remainder
// is kept.
const StepCase kStepCases[] = {
    {0.02, 10, 10, "one step per frame of exactly one step"},
    {0.01, 10, 5, "short frames: a step every other frame"},
    {0.1, 3, 15, "long frames: five steps each"},
    {1.0, 1, 16, "a frame is capped at 1/3 s, so at most 16 steps (the rest carries over)"},
    {1.0, 3, 50, "capped frames: 1 s of game time in three frames"},
};

INSTANTIATE_TEST_SUITE_P(Table, FixedStepTable, testing::ValuesIn(kStepCases));

TEST_F(TimeTest, TimeScaleZeroStopsGameTimeAndPhysicsButNotRealTime)
{
    Step(1, 0.02);
    engine.GetTime().SetTimeScale(0.0f);
    EXPECT_FLOAT_EQ(engine.GetTime().TimeScale(), 0.0f);
    counter->StartSequence(counter->WaitGame(0.1f));
    counter->StartSequence(counter->WaitReal(0.1f));
    counter->Invoke("Ping", 0.05f);
    // Counts taken after the pause began, so the first frame does not blur the comparison.
    const int stepsBefore = counter->m_fixedSteps;
    const int updatesBefore = counter->m_updates;
    // This is 0.6 s of real time, far past the 0.1 s wait, so only the game-time wait and the call
    // are still held.
    Step(30, 0.02);
    EXPECT_EQ(counter->m_fixedSteps, stepsBefore);
    EXPECT_EQ(counter->m_updates, updatesBefore + 30) << "updates go on while paused";
    EXPECT_FLOAT_EQ(engine.GetTime().DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(engine.GetTime().UnscaledDeltaTime(), 0.02f);
    EXPECT_THAT(counter->m_events, testing::ElementsAre("real"));
    EXPECT_EQ(counter->m_calls, 0) << "a delayed call runs on game time";

    engine.GetTime().SetTimeScale(1.0f);
    // Now 0.2 s of game time pass, enough for the remaining wait and for the delayed call.
    Step(10, 0.02);
    EXPECT_THAT(counter->m_events, testing::ElementsAre("real", "game"));
    EXPECT_EQ(counter->m_calls, 1);
}

TEST_F(TimeTest, ATimeScaleChangeIsSeenByTheNextFrame)
{
    Step(1, 0.02);
    struct Pauser : engine::Behaviour
    {
        float seen = -1.0f;
        void Update() override
        {
            // Read before the scale is changed, so the value belongs to the frame in progress. The
            // pause shows only in the next reading.
            seen = GetTime().DeltaTime();
            GetEngine().GetTime().SetTimeScale(0.0f);
        }
    };
    Pauser& pauser = scene.CreateObject("pauser").AddComponent<Pauser>();
    Step(1, 0.02);
    EXPECT_FLOAT_EQ(pauser.seen, 0.02f);
    Step(1, 0.02);
    EXPECT_FLOAT_EQ(pauser.seen, 0.0f);
}

TEST_F(TimeTest, GameSecondWaitsRoundUpToAFrame)
{
    counter->StartSequence(counter->WaitGame(0.05f));
    // Two frames reach 0.04 s, short of 0.05. The third reaches 0.06 and ends the wait.
    Step(2, 0.02);
    EXPECT_TRUE(counter->m_events.empty());
    Step(1, 0.02);
    EXPECT_THAT(counter->m_events, testing::ElementsAre("game"));
}

TEST_F(TimeTest, NestedSequenceResumesItsCaller)
{
    counter->StartSequence(counter->Nested());
    // Starting a sequence runs it at once up to its first wait, before any frame has passed.
    EXPECT_THAT(counter->m_events, testing::ElementsAre("outer begins"));
    Step(5, 0.02);
    EXPECT_THAT(counter->m_events, testing::ElementsAre("outer begins", "game", "outer ends"));
    EXPECT_EQ(counter->RunningSequenceCount(), 0);
}

TEST_F(TimeTest, DeactivationKillsSequencesButDelayedCallsStillFire)
{
    counter->StartSequence(counter->WaitGame(0.05f));
    counter->Invoke("Ping", 0.05f);
    object->SetActive(false);
    // The sequence is gone as soon as the object is deactivated, without waiting for a frame.
    EXPECT_EQ(counter->RunningSequenceCount(), 0);
    Step(5, 0.02);
    object->SetActive(true);
    // Runs on after reactivation to show that the sequence does not come back and the call does
    // not repeat.
    Step(5, 0.02);
    EXPECT_TRUE(counter->m_events.empty()) << "a killed sequence never resumes";
    EXPECT_EQ(counter->m_calls, 1) << "the delayed call ran on the inactive object";
}

TEST_F(TimeTest, DisablingKeepsSequencesAndDelayedCalls)
{
    counter->StartSequence(counter->WaitGame(0.05f));
    counter->Invoke("Ping", 0.05f);
    counter->Invoke("Ping", 0.05f);
    // Disables only the behaviour and leaves the object active, which, unlike deactivation, lets
    // the sequence finish.
    counter->SetEnabled(false);
    Step(5, 0.02);
    EXPECT_THAT(counter->m_events, testing::ElementsAre("game"));
    EXPECT_EQ(counter->m_calls, 2) << "two pending calls of one name both fire";
}

TEST_F(TimeTest, DelayedCallsCanBeCancelledAndUnknownOnesAreReported)
{
    counter->Invoke("Ping", 0.05f);
    EXPECT_TRUE(counter->IsInvoking("Ping"));
    counter->CancelInvoke("Ping");
    EXPECT_FALSE(counter->IsInvoking("Ping"));
    testing_support::LogCapture log;
    counter->Invoke("Nope", 0.0f);
    // The unknown name is reported by Invoke itself, before any frame runs.
    EXPECT_LOG(log, "core", "Nope");
    Step(5, 0.02);
    EXPECT_EQ(counter->m_calls, 0);
}

TEST_F(TimeTest, StartingASequenceOnAnInactiveObjectFails)
{
    object->SetActive(false);
    testing_support::LogCapture log;
    // The refusal shows in the return value and in a log line that names the object.
    EXPECT_FALSE(counter->StartSequence(counter->WaitGame(0.0f)));
    EXPECT_LOG(log, "core", "counter");
}

TEST_F(TimeTest, DestroyingTheOwnerCancelsEverything)
{
    counter->StartSequence(counter->WaitGame(0.05f));
    counter->Invoke("Ping", 0.05f);
    engine.Destroy(*object);
    Step(10, 0.02); // must neither crash nor call into the destroyed behaviour
    // Looks the object up by name, since the fixture's pointers are no longer valid here.
    EXPECT_EQ(scene.FindObject("counter"), nullptr);
}

} // namespace
