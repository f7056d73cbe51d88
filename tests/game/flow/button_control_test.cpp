// The animated button built by the UI kit: its delayed action in real time, the kill rule when it
// is hidden, its click; and the two animation-event receivers.
#include "engine/anim/animator.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/flow/animator_events.h"
#include "game/flow/main_ui_transition.h"
#include "game/scenes/ui_kit.h"
#include "tests/support/game_fixture.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

namespace Gribo {
namespace {

using testing_support::HeadlessGame;

// One button in a canvas of its own, with a known press time of 0.3 seconds that the frame counts
// in the tests are chosen around.
class ButtonControlTest : public testing::Test
{
protected:
    ButtonControlTest()
    {
        engine::SceneObject& canvas = ui::MakeCanvas(scene, "Canvas", 0);
        ui::ButtonDesc desc;
        desc.m_activeAnimationTime = 0.3f;
        button = ui::MakeButton(canvas.GetTransform(), desc);
        control = button.m_buttonControl();
    }

    HeadlessGame game;
    // Needs the game to exist already, so it must stay below it in the declaration order.
    engine::Scene& scene = game.Engine().CreateScene("Buttons");
    ButtonRef button;
    ButtonControl* control = nullptr;
};

// One way of pressing: the speed of game time, whether the button is hidden before its wait is
// over, and whether the action is then expected to run.
struct PressCase
{
    const char* m_name;
    float m_timeScale;
    bool m_hideDuringThePress;
    bool m_acts;
    const char* m_reason;
};

void PrintTo(const PressCase& value, std::ostream* out)
{
    *out << value.m_name;
}

class ButtonPressTest : public ButtonControlTest, public testing::WithParamInterface<PressCase>
{};

TEST_P(ButtonPressTest, TheActionRunsAfterThePressTimeInRealTimeUnlessTheButtonIsHidden)
{
    const PressCase& press = GetParam();
    // Gives the button time to come in before the time scale may stop.
    game.Step(30);
    game.Engine().GetTime().SetTimeScale(press.m_timeScale);
    game.Step();
    int calls = 0;
    control->PlayActiveCallback([&] { ++calls; });
    EXPECT_TRUE(button.m_gameObject()->GetComponent<engine::AudioSource>()->IsPlaying())
        << "the click sounds";
    // At 60 frames a second this is 0.25 seconds, still short of the 0.3-second press time, so the
    // action must not have run yet.
    game.Step(15);
    EXPECT_EQ(calls, 0) << press.m_reason;
    if (press.m_hideDuringThePress)
    {
        button.m_gameObject()->SetActive(false);
    }
    // Brings the total to 25 frames, about 0.42 seconds and past the press time. With the time
    // scale at 0 the action can run only if the wait counts real time.
    game.Step(10);
    EXPECT_EQ(calls, press.m_acts ? 1 : 0) << press.m_reason;
}

INSTANTIATE_TEST_SUITE_P(
    Presses, ButtonPressTest,
    testing::Values(PressCase{"Plain", 1.0f, false, true, "a plain press acts after its animation"},
                    PressCase{"TimeStopped", 0.0f, false, true, "a panel over the paused game still acts"},
                    PressCase{"HiddenMeanwhile", 1.0f, true, false,
                              "the wait belongs to the button: hiding it drops the action"}),
    [](const testing::TestParamInfo<PressCase>& row) { return row.param.m_name; });

// Each press has a wait of its own: the second neither replaces the first nor is dropped because
// one is pending.
TEST_F(ButtonControlTest, TwoPressesBeforeTheWaitEndsRunTheActionTwice)
{
    game.Step(30);
    int calls = 0;
    control->PlayActiveCallback([&] { ++calls; });
    control->PlayActiveCallback([&] { ++calls; });
    game.Step(30);
    EXPECT_EQ(calls, 2);
}

TEST_F(ButtonControlTest, BindClickHandsTheClickedButtonsControlToTheHandler)
{
    game.Step(30);
    ButtonControl* clicked = nullptr;
    // The returned subscription is what keeps the handler bound, so it has to be held for as long
    // as clicks should arrive.
    engine::Subscription click = BindClick(
        button, [&](ButtonControl& pressed) { clicked = &pressed; }, nullptr);
    game.Click(*button.m_gameObject());
    game.Step();
    EXPECT_EQ(clicked, control);
    // Cleared first, so that a handler still bound after the reset would be seen to set it again.
    clicked = nullptr;
    click.Reset();
    game.Click(*button.m_gameObject());
    game.Step();
    EXPECT_EQ(clicked, nullptr);
}

TEST_F(ButtonControlTest, TheLeavingAnimationHidesTheButtonAndItComesInAfreshWhenShownAgain)
{
    game.Step(30);
    control->PlayLeaving();
    // Nothing in the test hides the button: the object goes inactive through the leaving
    // animation, which has 60 frames to do it.
    ASSERT_TRUE(game.StepUntil([&] { return !button.m_gameObject()->ActiveSelf(); }, 60));
    button.m_gameObject()->SetActive(true);
    game.Step();
    const auto* animator = button.m_gameObject()->GetComponent<engine::Animator>();
    // Showing the button again starts its animator from the coming state, not from the leaving
    // state in which it was hidden.
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Coming"));
}

struct PitchCase
{
    const char* m_name;
    float m_low;
    float m_high;
};

void PrintTo(const PitchCase& value, std::ostream* out)
{
    *out << value.m_name;
}

class AnimatorEventPlayAudioTest : public testing::TestWithParam<PitchCase>
{};

// The pitch may differ from one call to the next, so twenty plays are checked against both bounds,
// which are inclusive. With equal bounds of 1.2 the two comparisons leave 1.2 as the only pitch
// that passes.
TEST_P(AnimatorEventPlayAudioTest, PlaysItsSourceAtAPitchWithinTheRange)
{
    HeadlessGame game;
    engine::SceneObject& object = game.Engine().CreateScene("Sound").CreateObject("Object");
    auto& source = object.AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetClip(game.Audio().Bank().Clip("click"));
    const PitchCase range = GetParam();
    auto& receiver =
        object.AddComponent<AnimatorEventPlayAudio>(source, engine::Vector2(range.m_low, range.m_high));
    for (int i = 0; i < 20; ++i)
    {
        receiver.PlayAudio();
        EXPECT_GE(source.Pitch(), range.m_low);
        EXPECT_LE(source.Pitch(), range.m_high);
    }
    EXPECT_TRUE(source.IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Ranges, AnimatorEventPlayAudioTest,
                         testing::Values(PitchCase{"EqualBoundsGiveThatPitch", 1.2f, 1.2f},
                                         PitchCase{"AnyPitchInTheRange", 0.9f, 1.1f}),
                         [](const testing::TestParamInfo<PitchCase>& row) { return row.param.m_name; });

TEST(MainUITransitionTest, WithFewerThanTwoColoursTheMaskKeepsItsColourAndSaysSo)
{
    HeadlessGame game;
    engine::SceneObject& mask = game.Engine().CreateScene("Mask").CreateObject("Mask");
    // The object is inactive while its components are added, so the transition does its start-up
    // work only at SetActive(true). By then the image has its colour and the log is being
    // captured.
    mask.SetActive(false);
    auto& image = mask.AddComponent<engine::Image>();
    image.m_color = engine::Color(0.5f);
    MainUITransition::Settings settings;
    settings.m_image = image;
    // One colour is just below the minimum of two, so the transition has to leave the image's grey
    // as it is.
    settings.m_colors = {engine::Color(1.0f)};
    mask.AddComponent<MainUITransition>(settings);
    testing_support::LogCapture log;
    mask.SetActive(true);
    EXPECT_EQ(image.m_color, engine::Color(0.5f));
    EXPECT_LOG(log, "flow", "at least two colours");
}

} // namespace
} // namespace Gribo
