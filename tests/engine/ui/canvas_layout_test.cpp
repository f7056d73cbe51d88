/*
 * Checks how a canvas turns screen pixels into its own units and how rectangles are placed in it.
 * Two tables drive the plain functions for the scale factor and for one rectangle in its parent.
 * The remaining tests build real elements and run a frame before reading any rectangle, because
 * the layout is refreshed by the frame. After a resize or a turn another Step is needed for the
 * same reason.
 */
#include "ui_fixture.h"

#include "engine/math/euler.h"

namespace {

using engine::Vector2;

struct ScalerCase
{
    engine::CanvasScalerSettings settings;
    Vector2 screen;
    float factor;
    const char* reason;
};

// Scales with the screen, the mode a fresh settings object has. A match of 0 follows the width, 1
// the height, and values between blend the two.
engine::CanvasScalerSettings Match(Vector2 reference, float match)
{
    engine::CanvasScalerSettings s;
    s.m_referenceResolution = reference;
    s.m_matchWidthOrHeight = match;
    return s;
}

// The match value of 0 alone would give 0.75 on the test screen, so the shrink row's 4/3 proves
// that the mode overrides it.
engine::CanvasScalerSettings Mode(engine::ScreenMatchMode mode)
{
    engine::CanvasScalerSettings s = Match({640.0f, 480.0f}, 0.0f);
    s.m_matchMode = mode;
    return s;
}

// The screen size plays no part in this mode, so the reference resolution is left unset.
engine::CanvasScalerSettings Constant(float factor)
{
    engine::CanvasScalerSettings s;
    s.m_mode = engine::CanvasScaleMode::ConstantPixelSize;
    s.m_scaleFactor = factor;
    return s;
}

// The blend averages the logarithms of the two ratios: at 0.5 it gives sqrt(0.75 * 1.333) = 1,
// where a plain average would give about 1.04.
const ScalerCase kScalerCases[] = {
    {Match({640, 480}, 0.0f), {480, 640}, 0.75f, "matching the width: 480 / 640"},
    {Match({640, 480}, 1.0f), {480, 640}, 4.0f / 3.0f, "matching the height: 640 / 480"},
    {Match({640, 480}, 0.5f), {480, 640}, 1.0f, "half way the blend is logarithmic: sqrt(0.75 * 1.333)"},
    {Match({1080, 1920}, 0.5f), {540, 960}, 0.5f, "a screen at half the reference size in both directions"},
    {Mode(engine::ScreenMatchMode::Expand), {480, 640}, 0.75f, "expand takes the smaller ratio"},
    {Mode(engine::ScreenMatchMode::Shrink), {480, 640}, 4.0f / 3.0f, "shrink takes the larger ratio"},
    {Constant(2.0f), {480, 640}, 2.0f, "constant pixel size keeps the authored factor"},
};

class CanvasScalerTest : public ::testing::TestWithParam<ScalerCase>
{};

TEST_P(CanvasScalerTest, FactorFollowsTheScreen)
{
    const ScalerCase& c = GetParam();
    EXPECT_NEAR(engine::CanvasScaleFactor(c.settings, c.screen.x, c.screen.y), c.factor, 1e-5f) << c.reason;
}

INSTANTIATE_TEST_SUITE_P(Table, CanvasScalerTest, ::testing::ValuesIn(kScalerCases));

struct PlaceCase
{
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // Holds x, y, width and height, not two corners.
    engine::Rect expected;
    const char* reason;
};

// Parent rectangle (0, 0) .. (400, 200).
const PlaceCase kPlaceCases[] = {
    {{0, 0},
     {0, 0},
     {0, 0},
     {200, 400},
     {50, 20},
     {200, 400, 50, 20},
     "anchors at the lower left: the anchored position is measured from that corner"},
    {{0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {100, 40},
     {150, 80, 100, 40},
     "centred anchors and pivot: the element sits in the middle"},
    {{1, 1},
     {1, 1},
     {1, 1},
     {-10, -10},
     {30, 30},
     {360, 160, 30, 30},
     "a corner button pushed in from the top right"},
    {{0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-20, -20},
     {10, 10, 380, 180},
     "stretched anchors: a negative size delta insets every side"},
    {{0, 0},
     {0.25f, 1},
     {0, 0.5f},
     {5, 0},
     {0, 0},
     {5, 0, 100, 200},
     "a fill anchored to a quarter of the width"},
    {{0.5f, 0},
     {0.5f, 0},
     {0.5f, 0},
     {0, 0},
     {60, 10},
     {170, 0, 60, 10},
     "bottom-centre anchor, pivot at the bottom"},
};

class RectPlaceTest : public ::testing::TestWithParam<PlaceCase>
{};

// The size is the anchors' span of the parent plus the size delta. The pivot point lies at the
// pivot's share between the anchors, moved by the anchored position, and the corner is that point
// minus pivot * size. For the corner button x is 400 - 10 - 30 = 360. For the stretched case the
// width is 400 - 20 = 380 and x is 200 - 190 = 10.
TEST_P(RectPlaceTest, AnchorsPivotAndSizeDeltaPlaceTheRectangle)
{
    const PlaceCase& c = GetParam();
    const engine::Rect r = engine::RectTransform::Place(
        engine::Rect{0, 0, 400, 200}, c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition, c.sizeDelta);
    EXPECT_NEAR(r.m_x, c.expected.m_x, 1e-4f) << c.reason;
    EXPECT_NEAR(r.m_y, c.expected.m_y, 1e-4f) << c.reason;
    EXPECT_NEAR(r.m_width, c.expected.m_width, 1e-4f) << c.reason;
    EXPECT_NEAR(r.m_height, c.expected.m_height, 1e-4f) << c.reason;
}

INSTANTIATE_TEST_SUITE_P(Table, RectPlaceTest, ::testing::ValuesIn(kPlaceCases));

class CanvasLayoutTest : public ui_test::HeadlessUiTest
{};

TEST_F(CanvasLayoutTest, TheCanvasCoversTheScreenInCanvasUnits)
{
    auto& scaler = canvasObject.AddComponent<engine::CanvasScaler>();
    scaler.m_settings = Match({1080, 1920}, 0.5f);
    engine::SceneObject& full = scene.CreateObject("Full", &canvasObject.GetTransform());
    auto& rect = full.AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with a size delta of 0 make the element as large as the canvas,
    // so its rectangle reveals the canvas size in canvas units.
    rect.SetAnchors(Vector2(0.0f), Vector2(1.0f));
    rect.m_sizeDelta = Vector2(0.0f);
    Step();
    const auto& canvas = *canvasObject.GetComponent<engine::Canvas>();
    // Canvas units are pixels divided by this factor, so 1080 x 1920 units at 0.5 cover a screen
    // of 540 x 960 pixels.
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(rect.CanvasRect().m_width, 1080.0f);
    EXPECT_FLOAT_EQ(rect.CanvasRect().m_height, 1920.0f);
    platform.SetScreenSize(1080, 1920);
    Step();
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f) << "the scaler follows a resized window";
}

TEST_F(CanvasLayoutTest, ChildrenAreLaidOutInTheirParentAndTurnWithIt)
{
    // The panel's corner is at 100 and the child's offset in it is 10, so the child covers 110 to
    // 130 on both axes and (120, 120) is its centre.
    engine::SceneObject& panel = Element("Panel", {100, 100}, {200, 100});
    engine::SceneObject& child = Element("Child", {10, 10}, {20, 20}, &panel.GetTransform());
    Step();
    const auto& childRect = *child.GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(childRect.CanvasRect().m_x, 110.0f);
    EXPECT_FLOAT_EQ(childRect.CanvasRect().m_y, 110.0f);
    EXPECT_TRUE(childRect.ContainsCanvasPoint({120, 120}));

    // A quarter turn counter-clockwise about the panel's pivot (its lower left corner).
    panel.GetTransform().SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, 90.0f));
    Step();
    EXPECT_TRUE(childRect.ContainsCanvasPoint({80, 120}))
        << "(10..30, 10..30) turned lands at (70..90, 110..130)";
    // The old centre must now miss, which shows that the hit test follows the rotation and not
    // just the unturned rectangle.
    EXPECT_FALSE(childRect.ContainsCanvasPoint({120, 120}));
}

} // namespace
