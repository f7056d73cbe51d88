// A menu's backdrop, or a cover over everything, is drawn as a clear of its colour (with all drawn
// before it left out) only when that paints the same pixels.
#include "engine/render/draw_list_2d.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector4;

// The window's size in pixels, passed to each LastBackdrop call; a cover has to reach x from 0 to
// 540 and y from 0 to 960.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

// One image to draw between two small ones, and whether it must count as the backdrop. The half
// size is measured from the centre to each side, so {270, 480} around {270, 480} spans exactly the
// window.
struct BackdropCase
{
    const char* name;
    Vector2 center;
    Vector2 half;
    Vector2 axis;
    Color color;
    bool textured;
    bool backdrop;
};

// ShortOfTheTop spans y from 0 to 470 + 470 = 940 and leaves 20 rows bare. Turned does reach every
// corner: the furthest lies (270 + 480) * 0.707 = 530 along its axis, within its 600, so it is
// refused for its angle and not for its size.
const BackdropCase kCases[] = {
    {"WholeWindow", {270, 480}, {270, 480}, {1, 0}, Color(0.1f, 0.1f, 0.2f, 1.0f), false, true},
    {"PastTheEdges", {270, 480}, {400, 600}, {1, 0}, Color(0.1f, 0.1f, 0.2f, 1.0f), false, true},
    {"ShortOfTheTop", {270, 470}, {270, 470}, {1, 0}, Color(0.1f, 0.1f, 0.2f, 1.0f), false, false},
    {"SeeThrough", {270, 480}, {270, 480}, {1, 0}, Color(0.1f, 0.1f, 0.2f, 0.9f), false, false},
    {"Turned",
     {270, 480},
     {600, 600},
     {std::sqrt(0.5f), std::sqrt(0.5f)},
     Color(0.1f, 0.1f, 0.2f, 1.0f),
     false,
     false},
    {"Textured", {270, 480}, {270, 480}, {1, 0}, Color(1.0f), true, false},
};

class Backdrop : public ::testing::TestWithParam<BackdropCase>
{};

TEST_P(Backdrop, OnlyAnOpaqueUprightBoxOverTheWindowCounts)
{
    const BackdropCase& c = GetParam();
    const engine::Texture texture(4, 4);
    engine::DrawList2D list;
    // This small box takes index 0, so a found backdrop must be reported as 1 and cannot be
    // mistaken for a default of zero.
    list.AddImage(nullptr, Vector4(0, 0, 1, 1), Vector2(20.0f), Vector2(5.0f), Vector2(1, 0), Color(1.0f));
    list.AddImage(c.textured ? &texture : nullptr, Vector4(0, 0, 1, 1), c.center, c.half, c.axis, c.color);
    list.AddImage(nullptr, Vector4(0, 0, 1, 1), Vector2(10.0f), Vector2(5.0f), Vector2(1, 0), Color(1.0f));
    // The small box drawn after the cover must neither hide it nor be taken for one.
    EXPECT_EQ(list.LastBackdrop(kWidth, kHeight), c.backdrop ? std::optional<size_t>(1) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Cases, Backdrop, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BackdropCase>& test) { return test.param.name; });

TEST(BackdropRule, AnEmptyListOrARoundedBoxIsNoBackdrop)
{
    engine::DrawList2D list;
    EXPECT_FALSE(list.LastBackdrop(kWidth, kHeight));
    // As large as the window, but the rounding of 12 rules it out.
    list.AddShape(engine::ShapePrimitive::Box(Vector2(270, 480), Vector2(540, 960), 12.0f),
                  engine::Affine2(1.0f), Color(1.0f));
    EXPECT_FALSE(list.LastBackdrop(kWidth, kHeight));
}

// Of two boxes over the window the later one hides the other; one drawn in a 3D group is no cover.
TEST(BackdropRule, TheLastCoverOfTheOverlayCounts)
{
    const Color opaque(0.1f, 0.1f, 0.2f, 1.0f);
    engine::DrawList2D list;
    list.AddImage(nullptr, Vector4(0, 0, 1, 1), Vector2(270, 480), Vector2(270, 480), Vector2(1, 0), opaque);
    list.AddImage(nullptr, Vector4(0, 0, 1, 1), Vector2(10.0f), Vector2(5.0f), Vector2(1, 0), Color(1.0f));
    // The third image spans x from -30 to 570 and y from -20 to 980, so it hides the exact cover
    // at index 0.
    list.AddImage(nullptr, Vector4(0, 0, 1, 1), Vector2(270, 480), Vector2(300, 500), Vector2(1, 0), opaque);
    list.AddImage(nullptr, Vector4(0, 0, 1, 1), Vector2(10.0f), Vector2(5.0f), Vector2(1, 0), Color(1.0f));
    EXPECT_EQ(list.LastBackdrop(kWidth, kHeight), std::optional<size_t>(2));

    // The next image is placed just like the first cover, but as it is drawn inside the group the
    // answer has to stay at 2.
    list.BeginGroup(engine::Matrix4(2.0f), 0.0f);
    list.AddImage(nullptr, Vector4(0, 0, 1, 1), Vector2(270, 480), Vector2(270, 480), Vector2(1, 0), opaque);
    EXPECT_EQ(list.LastBackdrop(kWidth, kHeight), std::optional<size_t>(2));
}

} // namespace
