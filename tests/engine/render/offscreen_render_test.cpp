// Draws a small known scene with OpenGL (no display needed) and checks chosen pixels.
#include "engine/core/engine.h"
#include "engine/math/rotation.h"
#include "engine/platform/platform_service.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/font.h"
#include "engine/render/light.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/render_quality.h"
#include "engine/render/render_service.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_service.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

using engine::Color;
using engine::Vector3;

// Pixel positions are written out for a picture of this size: row 0 is the bottom one, so kHeight
// minus a few is near the top, where the debug label sits.
constexpr int kWidth = 160;
constexpr int kHeight = 120;

// Channels are widened from bytes to int, so streaming one into a failure message prints a number
// and not a character.
struct Pixel
{
    int r, g, b;
};

// GoogleTest makes a new fixture object for each test, so a test may change the box, the quality
// or the overlay without a later test seeing it.
class OffscreenRenderTest : public ::testing::Test
{
protected:
    // The window comes first, because the render service needs its OpenGL context. A skip or a
    // failed assertion here returns at once and the test body does not run, but TearDown still
    // does, so it must cope with an engine that was never made.
    void SetUp() override
    {
        engine::WindowSettings settings;
        settings.offscreen = true;
        settings.width = kWidth;
        settings.height = kHeight;
        std::string error;
        window = engine::Window::Open(settings, &error);
        if (!window)
        {
            GTEST_SKIP() << "no OpenGL context can be made here (" << error << ")";
        }
        engine = std::make_unique<engine::Engine>(1);
        platform = &engine->AddService(
            std::make_unique<engine::PlatformService>(engine::RunMode::Offscreen, "/tmp/gribo-render-test"),
            0);
        // The window's real pixel size is passed on, so that projected points and UI positions
        // agree with the captured picture, whose size Draw checks.
        platform->SetScreenSize(window->PixelWidth(), window->PixelHeight());
        auto service = engine::RenderService::Create(engine::RunMode::Offscreen, &error);
        ASSERT_NE(service, nullptr) << error;
        // The engine takes ownership of the service; the raw pointer kept here is good only until
        // TearDown resets the engine.
        render = &engine->AddService(std::move(service), 60);
        engine->AddService(std::make_unique<engine::UiService>(platform), 58);
        BuildScene(engine->CreateScene("Known"));
    }

    // The engine and its services go before the window, since the render service was made on that
    // window's OpenGL context.
    void TearDown() override
    {
        engine.reset();
        window.reset();
    }

    void BuildScene(engine::Scene& scene)
    {
        engine::SceneObject& cameraObject = scene.CreateObject("Camera");
        cameraObject.GetTransform().SetPosition(Vector3(0.0f, 6.0f, -6.0f));
        // From (0, 6, -6) this direction runs 45 degrees downwards and meets the floor at the
        // origin, so the box stands in the middle of the picture.
        cameraObject.GetTransform().SetRotation(engine::LookRotation(Vector3(0.0f, -1.0f, 1.0f)));
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        // A plain clear colour gives a background that can be predicted: 0.2, 0.4 and 0.8 of 255
        // are 51, 102 and 204.
        camera.m_clear = engine::CameraClear::SolidColor;
        camera.m_backgroundColor = Color(0.2f, 0.4f, 0.8f, 1.0f);

        engine::SceneObject& floor = scene.CreateObject("Floor");
        floor.AddComponent<engine::MeshRenderer>(
            engine::MakePlane(6.0f, 6.0f),
            engine::MakeLitMaterial("Floor", Color(0.8f, 0.8f, 0.8f, 1.0f), 0.0f));
        engine::SceneObject& box = scene.CreateObject("Box");
        // Lifted by half its height, the box stands on the floor. The tests count on it spanning
        // -0.5 to 0.5 in x and z and 0 to 1 in y.
        box.GetTransform().SetPosition(Vector3(0.0f, 0.5f, 0.0f));
        box.AddComponent<engine::MeshRenderer>(
            engine::MakeBox(), engine::MakeLitMaterial("Red", Color(0.9f, 0.1f, 0.1f, 1.0f), 0.0f));
        engine::SceneObject& sun = scene.CreateObject("Sun");
        // Light falls steeply towards +x: the box's shadow lies on its +x side.
        sun.GetTransform().SetRotation(engine::LookRotation(glm::normalize(Vector3(1.0f, -1.5f, 0.0f))));
        // Full strength makes the gap between shaded and lit floor as wide as it can be, which the
        // 80 percent comparisons in the tests need.
        sun.AddComponent<engine::Light>().m_shadowStrength = 1.0f;

        engine::SceneObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        engine::SceneObject& dot = scene.CreateObject("Dot", &canvas.GetTransform());
        auto& rect = dot.AddComponent<engine::RectTransform>();
        // Both anchors at zero tie the dot to the lower left corner of the canvas. At (20, 20) and
        // 16 wide it covers pixels from 12 up to 28 each way.
        rect.SetAnchors(engine::Vector2(0.0f), engine::Vector2(0.0f));
        rect.m_anchoredPosition = engine::Vector2(20.0f, 20.0f);
        rect.m_sizeDelta = engine::Vector2(16.0f);
        dot.AddComponent<engine::Image>().m_color = Color(1.0f, 1.0f, 0.0f, 1.0f);
    }

    // Reads the last picture taken by Draw, which must have run first: until then the width is 0
    // and the buffer is empty. There are four bytes to a pixel and the fourth is dropped, so (20,
    // 20) starts at byte (20 * 160 + 20) * 4 = 12880. Nothing checks the range.
    Pixel At(int x, int y) const
    {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return Pixel{pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    // Runs one whole frame and replaces the stored picture. The label is handed over before the
    // frame that shows it and again on every call, so two pictures differ only by what the test
    // changed. A failed assertion here leaves Draw but not the test that called it.
    void Draw()
    {
        engine::DebugLabel(*engine, engine::Rect{4.0f, 4.0f, 100.0f, 30.0f}, "Debug",
                           engine::DebugLabelStyle{24.0f, Color(1.0f), engine::TextAnchor::UpperLeft, false});
        engine->Frame(1.0 / 60.0);
        ASSERT_TRUE(render->CaptureFrame(pixels, width, height));
        ASSERT_EQ(width, kWidth);
        ASSERT_EQ(height, kHeight);
        // Each call writes to the same path, so a test that draws several times ends with its last
        // picture there.
        if (const char* file = std::getenv("GRIBO_TEST_SCREENSHOT"))
        {
            engine::WritePng(file, width, height, pixels);
        }
    }

    // Projects a world point to pixels, dropping the depth. When no main camera is found the
    // renderer's first camera serves, so at least one must exist. Callers truncate the result to
    // whole pixels before passing it to At.
    engine::Vector2 ScreenOf(const Vector3& world) const
    {
        return engine::Vector2(engine::Camera::Main(*engine) != nullptr
                                   ? engine::Camera::Main(*engine)->WorldToScreenPoint(world)
                                   : render->Cameras().front()->WorldToScreenPoint(world));
    }

    // Declared before the engine, so that plain member destruction also takes the engine down
    // first, as TearDown does.
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Engine> engine;
    engine::PlatformService* platform = nullptr;
    engine::RenderService* render = nullptr;
    // Overwritten by each Draw: a test that compares two pictures has to copy the pixels it needs
    // before drawing again.
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
};

TEST_F(OffscreenRenderTest, TheKnownSceneShowsWhereItShould)
{
    Draw();
    // Column 2 lies left of the debug label, which starts at column 4, so only the clear colour
    // can be here.
    const Pixel background = At(2, kHeight - 3);
    EXPECT_NEAR(background.r, 51, 2) << "the clear colour comes back as picked (sRGB in, sRGB out)";
    EXPECT_NEAR(background.g, 102, 2);
    EXPECT_NEAR(background.b, 204, 2);

    const engine::Vector2 boxTop = ScreenOf(Vector3(0.0f, 1.0f, 0.0f));
    const Pixel box = At(static_cast<int>(boxTop.x), static_cast<int>(boxTop.y));
    EXPECT_GT(box.r, box.g + 60) << "the red box is in the middle";

    const engine::Vector2 dot = engine::Vector2(20.0f, 20.0f);
    const Pixel overlay = At(static_cast<int>(dot.x), static_cast<int>(dot.y));
    EXPECT_GT(overlay.r, 240);
    EXPECT_GT(overlay.g, 240);
    EXPECT_LT(overlay.b, 20) << "the UI is drawn over the scene";

    // The label's rectangle starts 4 pixels below the top and is 30 high; counted from the bottom,
    // that is rows 86 to 115. Thin text fills little of those 3000 pixels, so 40 white ones are
    // enough.
    int white = 0;
    for (int y = kHeight - 34; y < kHeight - 4; ++y)
    {
        for (int x = 4; x < 104; ++x)
        {
            const Pixel p = At(x, y);
            white += p.r > 230 && p.g > 230 && p.b > 230 ? 1 : 0;
        }
    }
    EXPECT_GT(white, 40) << "the debug label's text shows in its rectangle at the top left";
}

TEST_F(OffscreenRenderTest, TheBoxThrowsASoftShadowAwayFromTheSun)
{
    Draw();
    // The sun drops 1.5 for each 1 it moves along x, so the box's top edge at x = 0.5, y = 1
    // throws its shadow to about x = 1.17. The point at 0.8 is therefore shaded, and its mirror
    // image at -0.8 is lit.
    const engine::Vector2 shaded = ScreenOf(Vector3(0.8f, 0.0f, 0.0f));
    const engine::Vector2 lit = ScreenOf(Vector3(-0.8f, 0.0f, 0.0f));
    const Pixel inShadow = At(static_cast<int>(shaded.x), static_cast<int>(shaded.y));
    const Pixel inLight = At(static_cast<int>(lit.x), static_cast<int>(lit.y));
    // In whole numbers this asks for less than 80 percent of the lit value: against a lit 200 the
    // shadow must stay under 160. The floor is grey, so green alone can stand for brightness.
    EXPECT_LT(inShadow.g * 10, inLight.g * 8)
        << "shadow " << inShadow.g << " against lit floor " << inLight.g;
}

TEST_F(OffscreenRenderTest, AShadowStandInOrTheLowDetailMeshCastsInsteadOfTheDrawnMesh)
{
    // The box's own shadow ends short of this point; a stand-in reaching twice as high covers it,
    // and so does a low-detail mesh, which casts at every quality.
    auto* box = engine->FindScene("Known")->FindObject("Box")->GetComponent<engine::MeshRenderer>();
    const engine::Vector2 far = ScreenOf(Vector3(1.55f, 0.0f, 0.0f));
    Draw();
    const Pixel litBefore = At(static_cast<int>(far.x), static_cast<int>(far.y));
    // The loop variable is a pointer to a member, so the same steps run once for each of the two
    // mesh slots.
    for (engine::MeshPtr engine::MeshRenderer::*slot :
         {&engine::MeshRenderer::m_shadowMesh, &engine::MeshRenderer::m_lowDetailMesh})
    {
        // Both slots are emptied first, so that the second round cannot pass on the shadow mesh
        // left by the first.
        box->m_shadowMesh = nullptr;
        box->m_lowDetailMesh = nullptr;
        box->*slot = engine::MakeBox(Vector3(1.0f, 3.0f, 1.0f));
        Draw();
        const Pixel shadedAfter = At(static_cast<int>(far.x), static_cast<int>(far.y));
        EXPECT_LT(shadedAfter.g * 10, litBefore.g * 8)
            << "stand-in shadow " << shadedAfter.g << " against the lit floor " << litBefore.g;
    }
}

TEST_F(OffscreenRenderTest, TheLowDetailMeshIsDrawnAtLowQualityOnly)
{
    // A stand-in reaching a point the box does not: seen there only when low detail is asked for.
    auto* box = engine->FindScene("Known")->FindObject("Box")->GetComponent<engine::MeshRenderer>();
    box->m_lowDetailMesh = engine::MakeBox(Vector3(1.0f, 3.0f, 1.0f));
    // The low-detail mesh reaches y = 2 and covers this point. Without it the line of sight passes
    // over the box, at about y = 1.45 above its far edge, and goes on to what lies behind.
    const engine::Vector2 above = ScreenOf(Vector3(0.0f, 1.8f, 0.0f));
    // Draws afresh on each call, so the answer follows the quality set just before it. Red must be
    // more than twice each other channel, which grey floor or blue background cannot give.
    const auto redAbove = [&] {
        Draw();
        const Pixel p = At(static_cast<int>(above.x), static_cast<int>(above.y));
        return p.r > 2 * p.g && p.r > 2 * p.b;
    };
    EXPECT_FALSE(redAbove()) << "high quality draws the mesh itself";
    render->SetQuality(engine::QualityLevel::Low);
    EXPECT_TRUE(redAbove()) << "low quality draws the low-detail mesh";
}

TEST_F(OffscreenRenderTest, EdgesAreSmoothedBetweenTheirTwoColours)
{
    Draw();
    // Along a row through the box's side edge, some pixel mixes box and floor.
    const engine::Vector2 edge = ScreenOf(Vector3(0.5f, 0.5f, -0.5f));
    const int y = static_cast<int>(edge.y);
    // Six pixels to either side are taken as plain box and plain floor; the search between them
    // covers the eleven columns around the edge.
    const Pixel inside = At(static_cast<int>(edge.x) - 6, y);
    const Pixel outside = At(static_cast<int>(edge.x) + 6, y);
    bool mixed = false;
    for (int x = static_cast<int>(edge.x) - 5; x <= static_cast<int>(edge.x) + 5; ++x)
    {
        const Pixel p = At(x, y);
        // The margin of 8 keeps slight shading differences from counting as a mix. With greens of
        // 30 and 180, only 39 to 171 count. Colours 17 or less apart leave no value between the
        // limits, and the test fails.
        const int low = std::min(inside.g, outside.g) + 8;
        const int high = std::max(inside.g, outside.g) - 8;
        mixed = mixed || (p.g > low && p.g < high);
    }
    EXPECT_TRUE(mixed) << "box green " << inside.g << ", floor green " << outside.g;
}

// A glyph drawn turned covers fragments past its own rectangle (its bounds are upright): there the
// atlas holds other glyphs, which must not show. A blank glyph beside a solid one, turned, changes
// no pixel; the solid one, turned the same, shows. A first tall row has made the atlas grow, so
// the glyphs sit in a texture taller than it started and not square.
TEST_F(OffscreenRenderTest, ATurnedGlyphShowsNothingOfItsNeighboursInTheAtlas)
{
    constexpr int kGlyph = 24;
    engine::GlyphAtlas atlas;
    int blankX = 0, blankY = 0, solidX = 0, solidY = 0;
    // As tall as the atlas starts out, this first row forces it to grow; its position is not
    // needed and is overwritten by the next call.
    ASSERT_TRUE(
        atlas.Allocate(engine::GlyphAtlas::kWidth - 2, engine::GlyphAtlas::kFirstHeight, blankX, blankY));
    ASSERT_GT(atlas.Height(), engine::GlyphAtlas::kFirstHeight);
    ASSERT_TRUE(atlas.Allocate(kGlyph, kGlyph, blankX, blankY));
    ASSERT_TRUE(atlas.Allocate(kGlyph, kGlyph, solidX, solidY));
    const std::vector<uint8_t> solid(static_cast<size_t>(kGlyph * kGlyph), 255);
    // Only the solid glyph is written. The blank one keeps whatever a new atlas holds, which the
    // test takes to be empty.
    atlas.Blit(solidX, solidY, kGlyph, kGlyph, solid.data(), kGlyph);
    // The corners are given in texels of the atlas, not as fractions of its size: left, low y,
    // right, high y.
    auto uvOf = [](int x, int y) {
        return engine::Vector4(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + kGlyph),
                               static_cast<float>(y + kGlyph));
    };
    const float turn = glm::radians(30.0f);
    const engine::Vector2 axis(std::cos(turn), std::sin(turn));
    const engine::Vector2 centre(120.0f, 30.0f);
    // The 24-texel glyph is drawn 40 pixels wide. Turned by 30 degrees, its upright bounds reach
    // 20 * (0.866 + 0.5), about 27 pixels, from the centre, and those extra corners are where
    // neighbouring texels could show.
    const engine::Vector2 half(20.0f, 20.0f);

    Draw();
    // A copy, because the next Draw overwrites the stored picture.
    const std::vector<uint8_t> without = pixels;
    render->Overlay().AddGlyph(atlas, uvOf(blankX, blankY), centre, half, axis, Color(1.0f));
    Draw();
    int changed = 0;
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        // Compares every byte, allowing a difference of 2 for rounding.
        changed += std::abs(static_cast<int>(pixels[i]) - static_cast<int>(without[i])) > 2 ? 1 : 0;
    }
    EXPECT_EQ(changed, 0) << "a blank glyph drew its neighbour's texels";

    render->Overlay().AddGlyph(atlas, uvOf(solidX, solidY), centre, half, axis, Color(1.0f));
    Draw();
    int lit = 0;
    for (size_t i = 0; i < pixels.size(); i += 4)
    {
        // A pixel counts only if it is white now and its blue was below 230 before, which leaves
        // out the label's own white text.
        lit += pixels[i] > 240 && pixels[i + 1] > 240 && pixels[i + 2] > 240 && without[i + 2] < 230 ? 1 : 0;
    }
    EXPECT_GT(lit, 900) << "the solid glyph, 40 pixels square, shows";
}

// Every quality level draws the same scene: a smaller scene buffer and cheaper shadows and edges,
// but the UI keeps the window's full size.
class QualityLevels : public OffscreenRenderTest, public ::testing::WithParamInterface<engine::QualityLevel>
{};

TEST_P(QualityLevels, DrawTheSameSceneWithAFullSizeInterface)
{
    // Set before the first frame, so the whole picture is made at the level under test.
    render->SetQuality(GetParam());
    Draw();
    const Pixel background = At(2, kHeight - 3);
    EXPECT_NEAR(background.b, 204, 2);
    const engine::Vector2 boxTop = ScreenOf(Vector3(0.0f, 1.0f, 0.0f));
    const Pixel box = At(static_cast<int>(boxTop.x), static_cast<int>(boxTop.y));
    EXPECT_GT(box.r, box.g + 60);
    // The UI dot's edge stays sharp: its last pixel inside and the first outside.
    EXPECT_GT(At(27, 20).g, 240);
    // The dot ends at 28, so 27 is inside and 29 is clear of it. A UI drawn into a smaller buffer
    // and scaled up would blur across this step.
    EXPECT_LT(At(29, 20).g, At(27, 20).g - 60);
    const engine::Vector2 shaded = ScreenOf(Vector3(0.8f, 0.0f, 0.0f));
    const engine::Vector2 lit = ScreenOf(Vector3(-0.8f, 0.0f, 0.0f));
    EXPECT_LT(At(static_cast<int>(shaded.x), static_cast<int>(shaded.y)).g * 10,
              At(static_cast<int>(lit.x), static_cast<int>(lit.y)).g * 8);
}

INSTANTIATE_TEST_SUITE_P(Levels, QualityLevels,
                         ::testing::Values(engine::QualityLevel::Low, engine::QualityLevel::Medium,
                                           engine::QualityLevel::High),
                         [](const ::testing::TestParamInfo<engine::QualityLevel>& test) {
                             // The name becomes part of the test's name, so it has to be unique
                             // for each level and hold only letters, digits or underscores.
                             return std::string(engine::QualityName(test.param));
                         });

} // namespace
