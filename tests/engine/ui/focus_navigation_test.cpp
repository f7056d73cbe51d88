// The gamepad and keyboard focus on a headless UI: when it shows, what a press does, what it may
// reach, sliders, the repeat of a held stick, B and Start, and the hand-over to 3D targets.
#include "engine/input/input_service.h"
#include "ui_fixture.h"

#include <string>
#include <vector>

namespace {

using engine::GamepadState;
using engine::NavDirection;
using engine::Vector2;

// Puts scripted pad and key input on top of the headless UI. A test lays out elements, sets or
// queues input, runs frames with Step, then compares Focused() by address with the button it
// expects.
class FocusNavigationTest : public ui_test::HeadlessUiTest
{
protected:
    // engine and platform are inherited, so they are already built when this initializer runs, and
    // the input service is in place before a test body starts.
    engine::InputService& input = engine.AddService(std::make_unique<engine::InputService>(platform), 10);
    std::vector<engine::Subscription> subscriptions;

    // clicks must point to a counter that stays alive while the button can be clicked, since the
    // callback keeps the pointer. Several buttons may share one counter when only the total
    // matters.
    engine::Button& MakeButton(const char* name, Vector2 position, int* clicks,
                               engine::SceneObject* canvas = nullptr)
    {
        // position is the lower-left corner and y grows upward: a button at {100, 300} spans x 100
        // to 200 and y 300 to 360.
        engine::SceneObject& object =
            Element(name, position, {100, 60}, canvas != nullptr ? &canvas->GetTransform() : nullptr);
        object.AddComponent<engine::Image>();
        auto& button = object.AddComponent<engine::Button>();
        subscriptions.push_back(button.m_onClick.Subscribe([clicks](engine::Button&) { ++*clicks; }));
        return button;
    }

    /// Holds the pad this way through one frame, then lets go for one (as Key does).
    void Pad(bool GamepadState::*button)
    {
        GamepadState pad;
        pad.*button = true;
        input.SetScriptedPad(pad);
        Step();
        // A scripted pad stays in force until the next one is set. Without this empty frame, two
        // calls with the same button would look like one long hold instead of two presses.
        input.SetScriptedPad(GamepadState{});
        Step();
    }

    // Press and release are both queued before the first of the two frames runs, unlike Pad, which
    // lets go only between its frames.
    void Key(engine::KeyCode key)
    {
        engine::PlatformEvent event;
        event.key = key;
        event.type = engine::PlatformEvent::Type::KeyDown;
        platform.QueueEvent(event);
        event.type = engine::PlatformEvent::Type::KeyUp;
        platform.QueueEvent(event);
        Step(2);
    }

    engine::Selectable* Focused() { return ui.Navigation().Focused(); }
};

TEST_F(FocusNavigationTest, TheFocusShowsAtTheFirstNavigationInputAndHidesAtThePointer)
{
    int topClicks = 0;
    int lowClicks = 0;
    engine::Button& top = MakeButton("Top", {100, 600}, &topClicks);
    engine::Button& low = MakeButton("Low", {100, 300}, &lowClicks);
    Step();
    EXPECT_FALSE(ui.Navigation().FocusVisible()) << "a pointer player never sees it";

    Pad(&GamepadState::m_dpadDown);
    EXPECT_TRUE(ui.Navigation().FocusVisible());
    EXPECT_EQ(Focused(), &top) << "the first input shows the first button and does not move yet";
    Pad(&GamepadState::m_dpadDown);
    EXPECT_EQ(Focused(), &low);
    EXPECT_EQ(topClicks + lowClicks, 0) << "moving presses nothing";

    // Both buttons end at x 200, so this click lands on neither and leaves the counters alone.
    Click({400, 900});
    EXPECT_FALSE(ui.Navigation().FocusVisible()) << "a pointer press hides it";
    // A is used here rather than a direction: if the press that shows the focus were also passed
    // on, lowClicks would count it.
    Pad(&GamepadState::m_buttonA);
    EXPECT_EQ(lowClicks, 0) << "the press that shows the focus again is not a press of the button";
    EXPECT_EQ(Focused(), &low) << "it comes back where it was";
}

// One way to submit. A set m_pad wins and m_key is then not read; a null m_pad means the key is
// used.
struct SubmitCase
{
    const char* m_name;
    bool GamepadState::*m_pad;
    engine::KeyCode m_key;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SubmitCase. It makes failures print the case name instead of raw bytes.
void PrintTo(const SubmitCase& c, std::ostream* out)
{
    *out << c.m_name;
}

const SubmitCase kSubmits[] = {
    {"pad A", &GamepadState::m_buttonA, engine::KeyCode::Unknown},
    {"Enter", nullptr, engine::KeyCode::Return},
    {"Space", nullptr, engine::KeyCode::Space},
};

class SubmitTest : public FocusNavigationTest, public ::testing::WithParamInterface<SubmitCase>
{
protected:
    void Submit()
    {
        if (GetParam().m_pad != nullptr)
        {
            Pad(GetParam().m_pad);
        }
        else
        {
            Key(GetParam().m_key);
        }
    }
};

TEST_P(SubmitTest, ASubmitClicksTheFocusedButtonOnce)
{
    int clicks = 0;
    engine::Button& button = MakeButton("Play", {100, 300}, &clicks);
    Step();
    Submit();
    ASSERT_EQ(Focused(), &button);
    EXPECT_EQ(clicks, 0) << "the first press only shows the focus";
    Submit();
    EXPECT_EQ(clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(Inputs, SubmitTest, testing::ValuesIn(kSubmits));

// Records what it hears, to compare a pad press with a pointer click.
class Recorder : public engine::Selectable
{
public:
    // One entry per event in order of arrival, such as "down@200,340", with the coordinates cut to
    // whole numbers.
    std::vector<std::string> m_heard;
    void OnPointerDown(const engine::PointerEvent& e) override { Hear("down", e); }
    void OnPointerUp(const engine::PointerEvent& e) override { Hear("up", e); }
    void OnPointerClick(const engine::PointerEvent& e) override { Hear("click", e); }

private:
    void Hear(const char* what, const engine::PointerEvent& e)
    {
        m_heard.push_back(std::string(what) + "@" + std::to_string(static_cast<int>(e.m_position.x)) + "," +
                          std::to_string(static_cast<int>(e.m_position.y)));
    }
};

TEST_F(FocusNavigationTest, APadPressDeliversTheSameEventsAsAClickAtTheCentre)
{
    engine::SceneObject& object = Element("Row", {100, 300}, {200, 80});
    object.AddComponent<engine::Image>();
    auto& recorder = object.AddComponent<Recorder>();
    Step();
    // The centre of the row: 100 + 200 / 2 = 200 and 300 + 80 / 2 = 340.
    Click({200, 340});
    // A copy, so clearing the recorder below leaves it intact. The size check after it keeps the
    // final comparison from passing on two empty lists.
    const std::vector<std::string> clicked = recorder.m_heard;
    ASSERT_EQ(clicked.size(), 3u);
    recorder.m_heard.clear();
    Pad(&GamepadState::m_buttonA);
    // The first press only shows the focus and must deliver nothing; had it sent events too, the
    // record would be longer than the three of the click.
    Pad(&GamepadState::m_buttonA);
    EXPECT_EQ(recorder.m_heard, clicked);
}

TEST_F(FocusNavigationTest, OnlyButtonsAPointerCouldPressAreReached)
{
    // All three buttons share the counter, so a press that reached the wrong one would still be
    // counted.
    int clicks = 0;
    MakeButton("Under", {100, 700}, &clicks);
    engine::Button& off = MakeButton("Off", {100, 500}, &clicks);
    off.m_interactable = false;
    engine::Button& free = MakeButton("Free", {100, 100}, &clicks);
    // A backdrop over the top half, as an overlay screen lays over the one below.
    engine::SceneObject& backdrop = Element("Backdrop", {0, 480}, {540, 480});
    backdrop.AddComponent<engine::Image>();
    Step();
    // Shows the focus. Free is the lowest of the three, yet it comes first because the backdrop, y
    // 480 to 960, covers Under and Off.
    Pad(&GamepadState::m_dpadUp);
    EXPECT_EQ(Focused(), &free);
    Pad(&GamepadState::m_dpadUp);
    Pad(&GamepadState::m_buttonA);
    EXPECT_EQ(Focused(), &free) << "nothing reachable above";
    EXPECT_EQ(clicks, 1);
}

TEST_F(FocusNavigationTest, TheFocusMovesToAFirstButtonWhenItsOwnGoes)
{
    int clicks = 0;
    engine::Button& top = MakeButton("Top", {100, 600}, &clicks);
    engine::Button& low = MakeButton("Low", {100, 300}, &clicks);
    Step();
    Pad(&GamepadState::m_dpadDown);
    ASSERT_EQ(Focused(), &top);
    top.GetObject().SetActive(false);
    // No input is given here: the frame itself has to notice that the focused button is gone and
    // choose another.
    Step();
    EXPECT_EQ(Focused(), &low);
    EXPECT_TRUE(ui.Navigation().FocusVisible());
}

TEST_F(FocusNavigationTest, AFocusedSliderStepsAlongItsAxisAndUpOrDownLeavesIt)
{
    int clicks = 0;
    engine::SceneObject& object = Element("Volume", {100, 600}, {300, 40});
    object.AddComponent<engine::Image>();
    auto& slider = object.AddComponent<engine::Slider>();
    // Set before the subscription, so this change is not recorded and changes holds only the steps
    // made by pad and keys.
    slider.SetValue(0.5f);
    std::vector<float> changes;
    auto changed = slider.m_onValueChanged.Subscribe([&](float v) { changes.push_back(v); });
    engine::Button& back = MakeButton("Back", {100, 300}, &clicks);
    Step();
    // Only shows the focus. If it also stepped, the next press would bring the value to 0.7
    // instead of 0.6.
    Pad(&GamepadState::m_dpadRight);
    ASSERT_EQ(Focused(), &slider);
    Pad(&GamepadState::m_dpadRight);
    EXPECT_FLOAT_EQ(slider.Value(), 0.6f);
    Key(engine::KeyCode::Left);
    Key(engine::KeyCode::Left);
    EXPECT_FLOAT_EQ(slider.Value(), 0.4f);
    EXPECT_EQ(changes.size(), 3u) << "each step is a change the screen hears";
    // A pointer press at the middle of the track would set 0.5, so a value still at 0.4 shows that
    // the submit did not act as one.
    Pad(&GamepadState::m_buttonA);
    EXPECT_FLOAT_EQ(slider.Value(), 0.4f) << "a press does not jump the slider";
    Pad(&GamepadState::m_dpadDown);
    EXPECT_EQ(Focused(), &back);
}

TEST_F(FocusNavigationTest, AHeldStickMovesOnceThenRepeatsAfterTheDelay)
{
    int clicks = 0;
    std::vector<engine::Button*> column;
    for (int i = 0; i < 8; ++i)
    {
        // Eight buttons from y 880 down to 180, each 60 high with a gap of 40. The temporary
        // string lives until the call returns, so its c_str() is valid throughout MakeButton.
        column.push_back(&MakeButton(("B" + std::to_string(i)).c_str(), {100, 880.0f - 100.0f * i}, &clicks));
    }
    Step();
    Pad(&GamepadState::m_dpadDown);
    ASSERT_EQ(Focused(), column[0]);
    // Place of the focus in the column, counted from the top, or -1 when it is on none of these
    // buttons.
    const auto index = [&] {
        for (size_t i = 0; i < column.size(); ++i)
        {
            if (Focused() == column[i])
            {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    GamepadState pad;
    pad.m_leftStick = Vector2(0.1f, -0.3f);
    input.SetScriptedPad(pad);
    Step(10);
    EXPECT_EQ(index(), 0) << "inside the dead zone";
    // Past the dead zone and mostly downward; the small sideways part must not turn it into a move
    // to the right.
    pad.m_leftStick = Vector2(0.2f, -0.9f);
    input.SetScriptedPad(pad);
    Step(12); // 0.2 s: shorter than the repeat delay
    EXPECT_EQ(index(), 1);
    Step(30); // 0.5 s more: past the delay, repeats every 0.12 s
    EXPECT_GE(index(), 3);
    input.SetScriptedPad(GamepadState{});
    Step();
    // Read one frame after the release, then compared after 30 more frames, which is time for
    // several repeats at 0.12 s.
    const int released = index();
    Step(30);
    EXPECT_EQ(index(), released) << "a released stick moves nothing";
}

TEST_F(FocusNavigationTest, BIsTheWayBackOnlyWhileANavigableScreenIsInFront)
{
    int clicks = 0;
    MakeButton("Pause", {400, 860}, &clicks);
    Step();
    bool back = false;
    bool pause = false;
    // Pad would not do here: BackPressed and PausePressed hold for a single frame, so they are
    // read between the press and the release. Each call overwrites both results.
    const auto press = [&](bool GamepadState::*button) {
        GamepadState pad;
        pad.*button = true;
        input.SetScriptedPad(pad);
        Step();
        back = ui.Navigation().BackPressed();
        pause = ui.Navigation().PausePressed();
        input.SetScriptedPad(GamepadState{});
        Step();
    };
    press(&GamepadState::m_buttonB);
    EXPECT_TRUE(back);
    EXPECT_FALSE(ui.Navigation().BackPressed()) << "one frame per press";

    // Stands for play: the canvas is still there, but no longer one the focus may work on.
    canvasObject.GetComponent<engine::Canvas>()->m_navigable = false;
    Step();
    press(&GamepadState::m_buttonB);
    EXPECT_FALSE(back) << "in play B belongs to the game";
    press(&GamepadState::m_buttonStart);
    EXPECT_TRUE(pause) << "Start pauses whatever is in front";
    Key(engine::KeyCode::Down);
    EXPECT_FALSE(ui.Navigation().FocusVisible()) << "the arrows tilt in play";
}

// A binding row waiting for a key or button suspends the focus: the press is the row's alone.
TEST_F(FocusNavigationTest, WhileSuspendedNothingMovesOrPresses)
{
    int clicks = 0;
    engine::Button& top = MakeButton("Top", {100, 600}, &clicks);
    MakeButton("Low", {100, 300}, &clicks);
    Step();
    Pad(&GamepadState::m_dpadDown);
    ASSERT_EQ(Focused(), &top);
    ui.Navigation().SetSuspended(true);
    // Without the suspension this would move to Low, and the two presses after it would each click
    // a button.
    Pad(&GamepadState::m_dpadDown);
    Key(engine::KeyCode::Return);
    Pad(&GamepadState::m_buttonA);
    // Set by hand rather than through Pad, because BackPressed has to be read in the very frame in
    // which B goes down.
    GamepadState b;
    b.m_buttonB = true;
    input.SetScriptedPad(b);
    Step();
    EXPECT_FALSE(ui.Navigation().BackPressed());
    input.SetScriptedPad(GamepadState{});
    Step();
    EXPECT_EQ(Focused(), &top);
    EXPECT_EQ(clicks, 0);
    ui.Navigation().SetSuspended(false);
    // One press is enough to click, since the focus stayed visible through the suspension and need
    // not be shown again.
    Pad(&GamepadState::m_buttonA);
    EXPECT_EQ(clicks, 1);
}

// 3D targets in a row; up and down are not theirs.
class Row final : public engine::NavigationWorldFocus
{
public:
    // Index of the focused target, 0 to 2, or -1 while the row has no focus.
    int m_at = -1;
    int m_submits = 0;
    bool TakeFocus() override
    {
        m_at = 0;
        return true;
    }
    // The result says whether the direction belongs to the row, not whether m_at changed. Right at
    // 2 gives min(3, 2) = 2 and still returns true; Up returns false, which lets the focus leave
    // for a button.
    bool MoveFocus(NavDirection d) override
    {
        if (d == NavDirection::Right)
        {
            m_at = std::min(m_at + 1, 2);
        }
        else if (d == NavDirection::Left)
        {
            m_at = std::max(m_at - 1, 0);
        }
        return d == NavDirection::Left || d == NavDirection::Right;
    }
    void SubmitFocus() override { ++m_submits; }
    void DropFocus() override { m_at = -1; }
    std::optional<engine::Rect> FocusScreenRect() const override
    {
        // Targets are 150 apart, so target 1 starts at x 250. All lie at y 300 to 400, below Home
        // at 860, which is why Up from the row leads to Home.
        return engine::Rect{100.0f + 150.0f * static_cast<float>(m_at), 300.0f, 100.0f, 100.0f};
    }
};

TEST_F(FocusNavigationTest, TheFocusGoesBetweenWorldTargetsAndTheButtonsOfTheirCanvas)
{
    int clicks = 0;
    engine::Button& home = MakeButton("Home", {20, 860}, &clicks);
    Row row;
    ui.Navigation().SetWorldFocus(&row, canvasObject.GetComponent<engine::Canvas>());
    Step();
    // This press only gives the row its focus, through TakeFocus; a move as well would leave m_at
    // at 1.
    Pad(&GamepadState::m_dpadRight);
    EXPECT_EQ(row.m_at, 0) << "the world's targets come first";
    Pad(&GamepadState::m_dpadRight);
    Pad(&GamepadState::m_buttonA);
    EXPECT_EQ(row.m_at, 1);
    EXPECT_EQ(row.m_submits, 1);
    EXPECT_EQ(clicks, 0);

    Pad(&GamepadState::m_dpadUp);
    EXPECT_EQ(Focused(), &home);
    EXPECT_EQ(row.m_at, -1) << "the world lets its focus go";
    Pad(&GamepadState::m_buttonA);
    EXPECT_EQ(clicks, 1);
    Pad(&GamepadState::m_dpadDown);
    EXPECT_TRUE(ui.Navigation().WorldHasFocus()) << "nothing below the button: back to the world";

    // A screen over the world's canvas takes the pad from the world.
    engine::SceneObject& overlay = MakeCanvas();
    overlay.GetComponent<engine::Canvas>()->m_sortingOrder = 5;
    engine::Button& ok = MakeButton("Ok", {200, 200}, &clicks, &overlay);
    // Again no input: the frame alone takes the focus from the row and puts it on the button of
    // the canvas in front.
    Step();
    EXPECT_FALSE(ui.Navigation().WorldHasFocus());
    EXPECT_EQ(Focused(), &ok);
    // row is a local and dies before the fixture's UI does, so the navigation must let go of its
    // pointer first.
    ui.Navigation().ClearWorldFocus(&row);
}

} // namespace
