// An engine with the animation service, clips and controllers added from JSON text, and a
// behaviour that records the animation events it receives.
#pragma once

#include "engine/anim/animation_service.h"
#include "engine/anim/animator.h"
#include "engine/core/method_registry.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

#include <string>
#include <vector>

namespace anim_test {

// Writes one line per call, in call order, so a test can compare m_calls with the events it
// expects. The methods cover an event without an argument and with an int, a float or a string,
// and one that switches off its own object in the middle of playing.
class EventRecorder : public engine::Behaviour
{
public:
    std::vector<std::string> m_calls;

    void Mark() { m_calls.push_back("Mark"); }
    void Number(int value) { m_calls.push_back("Number " + std::to_string(value)); }
    // to_string gives a float six decimals, so 0.5 is recorded as "Amount 0.500000" and a test has
    // to expect that text.
    void Amount(float value) { m_calls.push_back("Amount " + std::to_string(value)); }
    void Word(const std::string& value) { m_calls.push_back("Word " + value); }
    void HideMe()
    {
        // Recorded before the object goes inactive, so the line is there whatever the deactivation
        // sets off.
        m_calls.push_back("HideMe");
        GetObject().SetActive(false);
    }

    static void RegisterMethods()
    {
        // The static local runs its initialiser once per process, so the methods are registered a
        // single time although every test builds a new fixture.
        static const bool kRegistered = [] {
            engine::RegisterMethod<EventRecorder>("Mark", &EventRecorder::Mark);
            engine::RegisterMethod<EventRecorder>("Number", &EventRecorder::Number);
            engine::RegisterMethod<EventRecorder>("Amount", &EventRecorder::Amount);
            engine::RegisterMethod<EventRecorder>("Word", &EventRecorder::Word);
            engine::RegisterMethod<EventRecorder>("HideMe", &EventRecorder::HideMe);
            return true;
        }();
        (void)kRegistered;
    }
};

class AnimatorTest : public testing_support::EngineTest
{
protected:
    // The engine owns the service and this reference only borrows it. The initialiser can use
    // engine because the base class is built before the members here.
    engine::AnimationService& service =
        engine.AddService(std::make_unique<engine::AnimationService>(), engine::AnimationService::kPriority);
    testing_support::LogCapture logs;

    AnimatorTest() { EventRecorder::RegisterMethods(); }

    void AddClip(const std::string& name, const std::string& json)
    {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on without the clip.
        const auto errors = service.Library().AddClip(name, json);
        ASSERT_TRUE(errors.empty()) << errors.front().Describe();
    }
    std::shared_ptr<const engine::AnimatorController> AddController(const std::string& name,
                                                                    const std::string& json)
    {
        const auto errors = service.Library().AddController(name, json);
        // EXPECT is used because ASSERT works only in functions that return void. After a failure
        // the lookup below still decides what is returned, which can be null.
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front().Describe());
        return service.Library().FindController(name);
    }
    /// An object with an animator playing the controller and an event recorder.
    engine::Animator& MakeAnimated(const std::shared_ptr<const engine::AnimatorController>& controller,
                                   const std::string& name = "animated")
    {
        engine::SceneObject& object = scene.CreateObject(name);
        object.AddComponent<EventRecorder>();
        return object.AddComponent<engine::Animator>(controller);
    }
    static EventRecorder& Recorder(engine::Animator& animator)
    {
        // Dereferences without a check, so the animator's object must hold a recorder, as those
        // from MakeAnimated do.
        return *animator.GetObject().GetComponent<EventRecorder>();
    }
    static float ScaleX(engine::Animator& animator) { return animator.GetTransform().LocalScale().x; }
};

} // namespace anim_test
