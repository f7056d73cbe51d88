/*
 * Feeds mouse and finger events to a headless UI and checks which element answers them. Events are
 * queued first and take effect when Step runs a frame; the tests then read click counters, slider
 * values or hover state. The button tests cover press and release, stacking order, disabled or
 * hidden elements, canvas scale and hover, while the slider tests have a fixture with a ready-made
 * track. Positions are in canvas units with y upward, and elements are placed by their lower-left
 * corner.
 */
#include "ui_fixture.h"

namespace {

using engine::Vector2;

class PointerRoutingTest : public ui_test::HeadlessUiTest
{
protected:
    engine::Button& MakeButton(const char* name, Vector2 position, Vector2 size, int* clicks)
    {
        engine::SceneObject& object = Element(name, position, size);
        object.AddComponent<engine::Image>();
        auto& button = object.AddComponent<engine::Button>();
        subscriptions.push_back(button.m_onClick.Subscribe([clicks](engine::Button&) { ++*clicks; }));
        return button;
    }

    // Keeps the handles from MakeButton as long as the fixture. The callbacks point at counters in
    // the test bodies, so those must outlive the last click.
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(PointerRoutingTest, APressAndReleaseOverAButtonClicksItOnce)
{
    int clicks = 0;
    engine::Button& button = MakeButton("Play", {100, 100}, {100, 50}, &clicks);
    engine::Button* clicked = nullptr;
    // A second listener on the same event, next to the counting one; a click has to reach both.
    auto who = button.m_onClick.Subscribe([&](engine::Button& b) { clicked = &b; });
    Click({150, 120});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(clicked, &button) << "the event passes the pressed button";
    Click({300, 300});
    EXPECT_EQ(clicks, 1) << "a click elsewhere";
}

// A press at down and a release at up with the given mouse button. clicks is the expected count,
// and reason is printed when it does not match.
struct GestureCase
{
    Vector2 down;
    Vector2 up;
    int button;
    int clicks;
    const char* reason;
};

// The button under test spans x 100 to 200 and y 100 to 150, so {150, 120} and {160, 130} are on
// it and {400, 400} is not.
const GestureCase kGestures[] = {
    {{150, 120}, {160, 130}, 0, 1, "moving inside the button still clicks"},
    {{150, 120}, {400, 400}, 0, 0, "released outside the button: no click"},
    {{400, 400}, {150, 120}, 0, 0, "pressed outside and released over it: no click"},
    {{150, 120}, {150, 120}, 1, 0, "the right mouse button does not press buttons"},
};

class GestureTest : public PointerRoutingTest, public ::testing::WithParamInterface<GestureCase>
{};

TEST_P(GestureTest, OnlyAPressAndReleaseOnTheSameButtonClicks)
{
    const GestureCase& g = GetParam();
    int clicks = 0;
    MakeButton("Play", {100, 100}, {100, 50}, &clicks);
    Mouse(engine::PlatformEvent::Type::MouseButtonDown, g.down, g.button);
    // The press gets a frame of its own; the move and the release then arrive together in the next
    // one.
    Step();
    Mouse(engine::PlatformEvent::Type::MouseMotion, g.up, g.button);
    Mouse(engine::PlatformEvent::Type::MouseButtonUp, g.up, g.button);
    Step();
    EXPECT_EQ(clicks, g.clicks) << g.reason;
}

INSTANTIATE_TEST_SUITE_P(Table, GestureTest, ::testing::ValuesIn(kGestures));

TEST_F(PointerRoutingTest, TheTopmostTargetTakesThePressAndBlocksTheOnesBelow)
{
    int lower = 0;
    int upper = 0;
    MakeButton("Lower", {100, 100}, {200, 200}, &lower);
    engine::Button& top = MakeButton("Upper", {150, 150}, {50, 50}, &upper);
    Click({170, 170});
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(lower, 0) << "later siblings draw on top and take the press";
    // Puts Upper beneath Lower, which also covers {170, 170} and so now takes the press.
    top.GetTransform().SetAsFirstSibling();
    Click({170, 170});
    EXPECT_EQ(lower, 1) << "sibling order decides";

    // Added last and as large as the whole screen, so it lies over both buttons. {120, 120} is on
    // Lower but outside Upper, which starts at 150.
    engine::SceneObject& glass = Element("Glass", {0, 0}, {540, 960});
    auto& image = glass.AddComponent<engine::Image>();
    Click({120, 120});
    EXPECT_EQ(lower, 1) << "a raycast target without a handler swallows the press";
    image.m_raycastTarget = false;
    Click({120, 120});
    EXPECT_EQ(lower, 2) << "graphics that are not raycast targets let it through";
}

TEST_F(PointerRoutingTest, NonInteractableInactiveAndHiddenCanvasButtonsDoNotClick)
{
    int clicks = 0;
    engine::Button& button = MakeButton("Play", {100, 100}, {100, 50}, &clicks);
    button.m_interactable = false;
    Click({150, 120});
    // Each obstacle is lifted before the next is set, so every click meets just one. The last
    // click, with none left, shows that the position itself was good.
    button.m_interactable = true;
    button.GetObject().SetActive(false);
    Click({150, 120});
    button.GetObject().SetActive(true);
    canvasObject.SetActive(false);
    Click({150, 120});
    EXPECT_EQ(clicks, 0);
    canvasObject.SetActive(true);
    Click({150, 120});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRoutingTest, AFingerTapClicksLikeTheMouse)
{
    int clicks = 0;
    MakeButton("Play", {100, 100}, {100, 50}, &clicks);
    engine::PlatformEvent finger;
    finger.fingerId = 7;
    finger.x = 150.0f;
    // Finger events count y from the top of the 960 high screen, so canvas y 120 becomes 840.
    finger.y = 960.0f - 120.0f;
    finger.type = engine::PlatformEvent::Type::FingerDown;
    platform.QueueEvent(finger);
    finger.type = engine::PlatformEvent::Type::FingerUp;
    platform.QueueEvent(finger);
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRoutingTest, AScaledCanvasRoutesByCanvasUnits)
{
    auto& scaler = canvasObject.AddComponent<engine::CanvasScaler>();
    scaler.m_settings.m_mode = engine::CanvasScaleMode::ConstantPixelSize;
    scaler.m_settings.m_scaleFactor = 2.0f;
    int clicks = 0;
    MakeButton("Play", {100, 100}, {100, 50}, &clicks);
    Click({150, 120});
    EXPECT_EQ(clicks, 0) << "the button now covers pixels 200..400 x 200..300";
    // Pixel {300, 250} divided by the scale of 2 is {150, 125} in canvas units, inside the button.
    Click({300, 250});
    EXPECT_EQ(clicks, 1);
}

class SliderTest : public ui_test::HeadlessUiTest
{
protected:
    // Runs anew for each test, so each starts with a fresh slider. The track spans x 100 to 300,
    // which makes the value (x - 100) / 200 with the default range and direction.
    SliderTest()
    {
        engine::SceneObject& object = Element("Slider", {100, 100}, {200, 20});
        object.AddComponent<engine::Image>();
        slider = &object.AddComponent<engine::Slider>();
        engine::SceneObject& fill = Element("Fill", {0, 0}, {0, 0}, &object.GetTransform());
        // The fill lies over the track; as a raycast target it would take presses meant for the
        // slider.
        fill.AddComponent<engine::Image>().m_raycastTarget = false;
        slider->m_fillRect = fill.GetComponent<engine::RectTransform>();
        changes = slider->m_onValueChanged.Subscribe([this](float value) { values.push_back(value); });
    }

    engine::Slider* slider = nullptr;
    std::vector<float> values;
    // Declared after values, so it is destroyed first and the list its callback writes to is still
    // there.
    engine::Subscription changes;
};

TEST_F(SliderTest, DraggingFollowsThePointerAndReportsEveryChange)
{
    Mouse(engine::PlatformEvent::Type::MouseButtonDown, {150, 110});
    Step();
    EXPECT_NEAR(slider->Value(), 0.25f, 1e-5f) << "pressed a quarter along the track";
    // (250 - 100) / 200 = 0.75, while y 140 is above the track, which ends at 120.
    Mouse(engine::PlatformEvent::Type::MouseMotion, {250, 140});
    Step();
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-5f) << "a drag follows x even off the track";
    // (500 - 100) / 200 = 2, which is held to 1. The release at the same point changes nothing, so
    // three values are reported in all.
    Mouse(engine::PlatformEvent::Type::MouseMotion, {500, 110});
    Mouse(engine::PlatformEvent::Type::MouseButtonUp, {500, 110});
    Step();
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f) << "clamped at the end";
    ASSERT_EQ(values.size(), 3u);
    EXPECT_FLOAT_EQ(values.back(), 1.0f);
    Mouse(engine::PlatformEvent::Type::MouseMotion, {150, 110});
    Step();
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f) << "after the release, motion does nothing";
    const auto& fill = *slider->m_fillRect;
    EXPECT_FLOAT_EQ(fill.CanvasRect().m_width, 200.0f) << "the fill stretches to the value";
}

TEST_F(SliderTest, RangeWholeNumbersAndDirectionShapeTheValue)
{
    slider->m_minValue = 0.0f;
    slider->m_maxValue = 10.0f;
    slider->m_wholeNumbers = true;
    slider->m_direction = engine::SliderDirection::RightToLeft;
    // (148 - 100) / 200 = 0.24; from the right that is 0.76, or 7.6 on a range of 10, which rounds
    // to 8.
    Mouse(engine::PlatformEvent::Type::MouseButtonDown, {148, 110});
    Mouse(engine::PlatformEvent::Type::MouseButtonUp, {148, 110});
    Step();
    EXPECT_FLOAT_EQ(slider->Value(), 8.0f) << "24% from the left is 76% from the right, rounded";
    values.clear();
    // Moves the value to 3 silently, so the SetValue after it finds nothing to change.
    slider->SetValueWithoutNotify(3.0f);
    slider->SetValue(3.0f);
    EXPECT_TRUE(values.empty()) << "no event when the value does not change";
    // Beyond the maximum: the event carries the clamped 10, not the 42 asked for.
    slider->SetValue(42.0f);
    EXPECT_EQ(values, std::vector<float>{10.0f});
}

} // namespace

namespace {

TEST_F(PointerRoutingTest, TheMouseOverAButtonLightsItAndLeavingPutsItBack)
{
    int clicks = 0;
    engine::Button& play = MakeButton("Play", {100, 100}, {100, 50}, &clicks);
    engine::Button& quit = MakeButton("Quit", {300, 100}, {100, 50}, &clicks);
    Mouse(engine::PlatformEvent::Type::MouseMotion, {150, 120}, 0);
    Step();
    EXPECT_TRUE(play.IsHovered());
    EXPECT_EQ(play.CurrentTint(), play.m_hoverTint);
    Mouse(engine::PlatformEvent::Type::MouseMotion, {350, 120}, 0);
    Step();
    EXPECT_FALSE(play.IsHovered()) << "the mouse moved on to the other button";
    EXPECT_EQ(play.CurrentTint(), engine::Color(1.0f));
    EXPECT_TRUE(quit.IsHovered());
    // The mouse still rests on Quit and no frame runs before the check, so CurrentTint has to
    // follow m_interactable at the moment it is asked.
    quit.m_interactable = false;
    EXPECT_EQ(quit.CurrentTint(), quit.m_disabledTint) << "a button that cannot be pressed does not light up";
}

} // namespace
