/*
 * Pins the order of the phases within a frame. A behaviour with a looping sequence and an engine
 * service write into one shared log, and the test compares two whole frames of it after discarding
 * the first. Other tests fix the published phase names and the lookup of services by type.
 */
#include "engine/core/engine.h"
#include "tests/support/engine_fixture.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// Records the phases it sees, including the resumption points of a timed sequence and a service.
class PhaseRecorder : public engine::Behaviour
{
public:
    // Must be set before the first frame, because the hooks write through it without a check. The
    // test sets it right after adding the component, ahead of any Step.
    std::vector<std::string>* m_log = nullptr;

protected:
    void Start() override { StartSequence(Loop()); }
    void FixedUpdate() override { m_log->push_back("FixedUpdate"); }
    void Update() override { m_log->push_back("Update"); }
    void LateUpdate() override { m_log->push_back("LateUpdate"); }

private:
    // One pass spans two frames. The wait for the next frame ends after Update in frame 2, when
    // that frame's fixed step is already over, so the other two waits end in frame 3.
    engine::Sequence Loop()
    {
        while (true)
        {
            co_await engine::NextFrame{};
            m_log->push_back("sequence");
            co_await engine::WaitForFixedStep{};
            m_log->push_back("after fixed step");
            co_await engine::WaitForEndOfFrame{};
            m_log->push_back("end of frame");
        }
    }
};

class ServiceRecorder : public engine::EngineService
{
public:
    // The log is borrowed, so it has to outlive the frames in which the hooks run.
    explicit ServiceRecorder(std::vector<std::string>* log) : _log(log) {}
    void OnFrameStart(engine::Engine&) override { _log->push_back("service: frame start"); }
    void OnFixedStep(engine::Engine&) override { _log->push_back("service: physics"); }
    void OnAnimate(engine::Engine&) override { _log->push_back("service: animate"); }
    void OnRender(engine::Engine&) override { _log->push_back("service: render"); }

private:
    std::vector<std::string>* _log;
};

using FrameOrderTest = testing_support::EngineTest;

TEST_F(FrameOrderTest, PhasesRunInTheEngineOrder)
{
    std::vector<std::string> log;
    // The service and the behaviour share one log, which is what shows how their phases
    // interleave.
    engine.AddService(std::make_unique<ServiceRecorder>(&log), 30);
    scene.CreateObject("recorder").AddComponent<PhaseRecorder>().m_log = &log;
    Step(1, 0.02); // first frame: start, then one step
    // Drops the first frame, in which Start launches the sequence and takes it to its first wait.
    log.clear();
    // Frames of 0.02 s give exactly one fixed step each, so each fixed phase appears once per
    // frame below.
    Step(1, 0.02);
    Step(1, 0.02);
    EXPECT_THAT(log, ElementsAre(
                         // frame 2: the sequence waits a frame, so it resumes after this frame's updates
                         "service: frame start", "FixedUpdate", "service: physics", "Update", "sequence",
                         "service: animate", "LateUpdate", "service: render",
                         // frame 3: its fixed-step wait ends after this frame's step, then end of frame
                         "service: frame start", "FixedUpdate", "service: physics", "after fixed step",
                         "Update", "service: animate", "LateUpdate", "service: render", "end of frame"));
}

TEST_F(FrameOrderTest, PhaseNamesArePinned)
{
    // The match is exact and ordered: a phase that is renamed, moved, added or dropped fails here.
    EXPECT_THAT(engine::Engine::FramePhaseNames(),
                ElementsAre("scene loads", "starts", "input", "fixed: FixedUpdate",
                            "fixed: physics and reports", "fixed: waits", "Update",
                            "sequences and delayed calls", "animation", "LateUpdate", "destruction", "render",
                            "end-of-frame waits"));
}

// Overrides nothing and serves only as a second type to look up.
class OtherService : public engine::EngineService
{};

// Lookups are remembered, so adding a service must be seen by the next one.
TEST_F(FrameOrderTest, ServicesAreFoundByTypeAfterEveryAddition)
{
    std::vector<std::string> log;
    // Asked before the service exists, so a remembered miss would make the lookup after the
    // addition fail.
    EXPECT_EQ(engine.GetService<ServiceRecorder>(), nullptr);
    auto& recorder = engine.AddService(std::make_unique<ServiceRecorder>(&log), 30);
    EXPECT_EQ(engine.GetService<ServiceRecorder>(), &recorder);
    // The same miss for the second type, this time with another service already present.
    EXPECT_EQ(engine.GetService<OtherService>(), nullptr);
    auto& other = engine.AddService(std::make_unique<OtherService>(), 10);
    EXPECT_EQ(engine.GetService<OtherService>(), &other);
    EXPECT_EQ(engine.GetService<ServiceRecorder>(), &recorder) << "an earlier service keeps its answer";
}

} // namespace
