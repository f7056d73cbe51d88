// Post-processing drawn with OpenGL (no display needed): what each setting does to a plain picture,
// hand-worked through sRGB and back, and what volumes do to a coloured scene under an ungraded UI.
// GRIBO_POSTPROCESS_SCREENS=<folder> keeps the standard and game-over looks as PNG files.
#include "engine/core/engine.h"
#include "engine/math/euler.h"
#include "engine/math/rotation.h"
#include "engine/platform/platform_service.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/post_process_volume.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/render_service.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/icons.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>

namespace {

using engine::Color;
using engine::PostProcessProfile;
using engine::Vector2;
using engine::Vector3;

// A tall picture: its centre is pixel (135, 240) and its top row is 479, with row 0 at the bottom.
constexpr int kWidth = 270;
constexpr int kHeight = 480;

struct Pixel
{
    int r, g, b;

    // Spread between the strongest and weakest channel: 0 for any grey, 205 for (230, 30, 25). The
    // tests use it to measure how much colour is left.
    int Chroma() const { return std::max({r, g, b}) - std::min({r, g, b}); }
    int Sum() const { return r + g + b; }
    // Exact on all three channels, for the checks that allow no rounding at all.
    bool operator==(const Pixel&) const = default;
};

// In the same namespace as Pixel, so GoogleTest finds it and a failed comparison shows the channel
// values.
std::ostream& operator<<(std::ostream& out, const Pixel& p)
{
    return out << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}

// Looks like the levels' own: a touch of punch while playing, then washed out, darker and closed
// in by a heavy vignette once the screen is broken.
const PostProcessProfile kStandardLook{
    .m_contrast = 10.0f, .m_saturation = 10.0f, .m_vignetteIntensity = 0.25f, .m_vignetteSmoothness = 0.6f};
// Settings not named keep the profile's defaults. An exposure of -0.7 stops multiplies the light
// by 2 to the power -0.7, about 0.62, before the vignette darkens the edges further.
const PostProcessProfile kGameOverLook{.m_postExposureStops = -0.7f,
                                       .m_contrast = 15.0f,
                                       .m_saturation = -80.0f,
                                       .m_colorFilter = Color(0.9f, 0.93f, 1.0f, 1.0f),
                                       .m_vignetteIntensity = 0.8f,
                                       .m_vignetteSmoothness = 0.7f};

class PostProcessRenderTest : public ::testing::Test
{
protected:
    // Window, engine, platform and render service are made in this order, because the render
    // service needs the window's context. The scene stays empty: each test calls a Build method or
    // adds its own camera before drawing.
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
        auto& platform = engine->AddService(
            std::make_unique<engine::PlatformService>(engine::RunMode::Offscreen, "/tmp/gribo-render-test"),
            0);
        platform.SetScreenSize(window->PixelWidth(), window->PixelHeight());
        auto service = engine::RenderService::Create(engine::RunMode::Offscreen, &error);
        ASSERT_NE(service, nullptr) << error;
        render = &engine->AddService(std::move(service), 60);
        engine->AddService(std::make_unique<engine::UiService>(&platform), 58);
        scene = &engine->CreateScene("Looks");
    }

    // The render service must go while the window and its OpenGL context still exist. After a
    // skipped SetUp both pointers are null and the resets do nothing.
    void TearDown() override
    {
        engine.reset();
        window.reset();
    }

    // The direction need not have unit length: (0, -2, 1) is passed as it stands.
    engine::Camera& AddCamera(const Vector3& position, const Vector3& forward)
    {
        engine::SceneObject& object = scene->CreateObject("Camera");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetRotation(engine::LookRotation(forward));
        return object.AddComponent<engine::Camera>();
    }

    // With nothing but a clear colour, every pixel holds the same known value before
    // post-processing. No canvas is made, so AddImage cannot be used after this.
    void BuildPlain(const Color& color)
    {
        engine::Camera& camera = AddCamera(Vector3(0.0f), Vector3(0.0f, 0.0f, 1.0f));
        camera.m_clear = engine::CameraClear::SolidColor;
        camera.m_backgroundColor = color;
    }

    // Coloured shapes on a pale floor under the sky, and a yellow UI square at the lower left.
    void BuildColoured()
    {
        // From (0, 9, -4) the view runs down to the floor at (0, 0, 0.5), which puts the shapes
        // around the middle of the picture.
        AddCamera(Vector3(0.0f, 9.0f, -4.0f), Vector3(0.0f, -2.0f, 1.0f));
        scene->CreateObject("Floor").AddComponent<engine::MeshRenderer>(
            engine::MakePlane(12.0f, 16.0f),
            engine::MakeLitMaterial("Floor", Color(0.85f, 0.8f, 0.7f, 1.0f)));
        // The heights set the points that tests look at: the red box, 1.5 high around y = 0.75,
        // has its top at 1.5, and a sphere of radius 0.6 at y = 0.6 tops out at 1.2.
        const struct
        {
            Vector3 at;
            Color color;
            bool sphere;
        } shapes[] = {{Vector3(0.0f, 0.75f, 0.0f), Color(0.9f, 0.12f, 0.1f, 1.0f), false},
                      {Vector3(-1.8f, 0.6f, 1.6f), Color(0.1f, 0.7f, 0.2f, 1.0f), true},
                      {Vector3(1.8f, 0.6f, 1.8f), Color(0.15f, 0.3f, 0.95f, 1.0f), true},
                      {Vector3(-1.6f, 0.5f, -1.6f), Color(1.0f, 0.8f, 0.1f, 1.0f), false},
                      {Vector3(1.7f, 0.6f, -1.4f), Color(0.95f, 0.35f, 0.7f, 1.0f), true}};
        for (const auto& shape : shapes)
        {
            engine::SceneObject& object = scene->CreateObject("Shape");
            object.GetTransform().SetPosition(shape.at);
            object.AddComponent<engine::MeshRenderer>(shape.sphere ? engine::MakeSphere(0.6f)
                                                                   : engine::MakeBox(Vector3(1.5f)),
                                                      engine::MakeLitMaterial("Shape", shape.color, 0.5f));
        }
        engine::SceneObject& sun = scene->CreateObject("Sun");
        sun.GetTransform().SetRotation(engine::LookRotation(glm::normalize(Vector3(0.6f, -1.5f, 0.8f))));
        sun.AddComponent<engine::Light>();

        // AddImage hangs its objects under this canvas, so it has to be set before the first image
        // is added.
        canvas = &scene->CreateObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        // Without a sprite the image is a plain square. Centred on (30, 30) and 30 wide, it covers
        // 15 to 45, so pixel (30, 30) is well inside.
        AddImage(nullptr, Vector2(30.0f), 30.0f, Color(1.0f, 1.0f, 0.0f, 1.0f));
    }

    // The position is that of the image's centre, measured from the lower left corner because both
    // anchors are zero. The sprite is moved in and may be null.
    engine::SceneObject& AddImage(engine::SpritePtr sprite, const Vector2& at, float size, const Color& color)
    {
        engine::SceneObject& object = scene->CreateObject("Image", &canvas->GetTransform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchors(Vector2(0.0f), Vector2(0.0f));
        rect.m_anchoredPosition = at;
        rect.m_sizeDelta = Vector2(size);
        auto& image = object.AddComponent<engine::Image>();
        image.SetSprite(std::move(sprite));
        image.m_color = color;
        return object;
    }

    // By default the profile applies in full at priority 0. The reference returned lets a test
    // change the weight or switch the volume off between two frames.
    engine::PostProcessVolume& AddVolume(const PostProcessProfile& profile, float weight = 1.0f,
                                         float priority = 0.0f)
    {
        auto& volume = scene->CreateObject("Volume").AddComponent<engine::PostProcessVolume>();
        volume.m_profile = profile;
        volume.m_weight = weight;
        volume.m_priority = priority;
        return volume;
    }

    // Each call returns a picture of its own, so earlier ones stay valid for comparison. The
    // checks are EXPECT, since the ASSERT forms return without a value and do not compile in a
    // function that returns one.
    std::vector<uint8_t> Draw()
    {
        engine->Frame(1.0 / 60.0);
        std::vector<uint8_t> pixels;
        int width = 0;
        int height = 0;
        EXPECT_TRUE(render->CaptureFrame(pixels, width, height));
        EXPECT_EQ(width, kWidth);
        EXPECT_EQ(height, kHeight);
        return pixels;
    }

    // Four bytes to a pixel, rows from the bottom up: (135, 240) starts at byte (240 * 270 + 135)
    // * 4 = 259740. The position must lie inside the picture, as nothing checks it.
    static Pixel At(const std::vector<uint8_t>& pixels, int x, int y)
    {
        const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
        return Pixel{pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    // Uses the first camera, so one must have been added, and cuts the projected position to whole
    // pixels. What is read is whatever the camera sees there, which may be a nearer surface than
    // the point given.
    Pixel Screen(const std::vector<uint8_t>& pixels, const Vector3& world) const
    {
        const Vector3 p = render->Cameras().front()->WorldToScreenPoint(world);
        return At(pixels, static_cast<int>(p.x), static_cast<int>(p.y));
    }

    // Declared before the engine so that it is destroyed after it, the same order as in TearDown.
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Engine> engine;
    engine::RenderService* render = nullptr;
    engine::Scene* scene = nullptr;
    // Null until BuildColoured runs; the scene owns the object.
    engine::SceneObject* canvas = nullptr;
};

// One row of the table is one test: a plain background, one profile, and the pixel expected at one
// place.
struct LookCase
{
    const char* what;
    // Given as a display value, so it has to be turned into linear light before a setting is
    // worked out on it.
    Color background;
    PostProcessProfile profile;
    /// The pixel read: 0 the centre, 1 the lower left corner, 2 the middle of the top edge.
    int where;
    Pixel expected;
};

// Expected values worked by hand: display value to linear light, the setting, back to display.
const LookCase kLookCases[] = {
    {"one stop down halves the light",
     Color(0.5f, 0.5f, 0.5f, 1.0f),
     {.m_postExposureStops = -1.0f},
     0,
     {92, 92, 92}},
    {"one stop up doubles it",
     Color(0.5f, 0.5f, 0.5f, 1.0f),
     {.m_postExposureStops = 1.0f},
     0,
     {176, 176, 176}},
    {"the colour filter multiplies in linear light",
     Color(0.8f, 0.8f, 0.8f, 1.0f),
     {.m_colorFilter = Color(1.0f, 0.5f, 0.0f, 1.0f)},
     0,
     {204, 101, 0}},
    {"more contrast darkens what is below middle grey",
     Color(0.3f, 0.3f, 0.3f, 1.0f),
     {.m_contrast = 100.0f},
     0,
     {48, 48, 48}},
    {"least contrast leaves middle grey only",
     Color(0.8f, 0.2f, 0.2f, 1.0f),
     {.m_contrast = -100.0f},
     0,
     {118, 118, 118}},
    {"no saturation leaves the luminance",
     Color(0.8f, 0.2f, 0.2f, 1.0f),
     {.m_saturation = -100.0f},
     0,
     {110, 110, 110}},
    {"full saturation doubles the distance from grey",
     Color(0.8f, 0.4f, 0.4f, 1.0f),
     {.m_saturation = 100.0f},
     0,
     {252, 51, 51}},
    {"the vignette leaves the centre alone",
     Color(0.8f, 0.8f, 0.8f, 1.0f),
     {.m_vignetteIntensity = 1.0f, .m_vignetteSmoothness = 0.5f},
     0,
     {204, 204, 204}},
    {"a full vignette takes the corners to its colour",
     Color(0.8f, 0.8f, 0.8f, 1.0f),
     {.m_vignetteIntensity = 1.0f,
      .m_vignetteSmoothness = 0.5f,
      .m_vignetteColor = Color(1.0f, 0.0f, 0.0f, 1.0f)},
     1,
     {204, 0, 0}},
    {"it is round: the top edge is darkened less than the corners",
     Color(0.8f, 0.8f, 0.8f, 1.0f),
     {.m_vignetteIntensity = 1.0f, .m_vignetteSmoothness = 0.5f},
     2,
     {90, 90, 90}},
};

class PostProcessLookTest : public PostProcessRenderTest, public ::testing::WithParamInterface<LookCase>
{};

// For one stop down, display 0.5 is 0.214 in linear light; half of that is 0.107, which goes back
// to 0.361 or 92 of 255. Halving the display value itself would give 64, so the table also proves
// that the work is done in linear light.
TEST_P(PostProcessLookTest, ASettingChangesAPlainPictureAsWorkedByHand)
{
    const LookCase& c = GetParam();
    BuildPlain(c.background);
    AddVolume(c.profile);
    const std::vector<uint8_t> pixels = Draw();
    // Indexed by the row's place number, so the order here must match the one described in
    // LookCase: centre, lower left corner, middle of the top edge.
    const int points[3][2] = {{kWidth / 2, kHeight / 2}, {0, 0}, {kWidth / 2, kHeight - 1}};
    const Pixel p = At(pixels, points[c.where][0], points[c.where][1]);
    // Two steps either way allow for rounding to bytes on the way in and out.
    EXPECT_NEAR(p.r, c.expected.r, 2) << c.what << ": " << p;
    EXPECT_NEAR(p.g, c.expected.g, 2) << c.what << ": " << p;
    EXPECT_NEAR(p.b, c.expected.b, 2) << c.what << ": " << p;
}

// Makes one test for each row of the table, so a new row needs no other change.
INSTANTIATE_TEST_SUITE_P(Settings, PostProcessLookTest, ::testing::ValuesIn(kLookCases));

// Pictures are compared byte for byte, which also requires that the same scene drawn twice comes
// out identical.
TEST_F(PostProcessRenderTest, AVolumeAtWeightZeroLeavesEveryPixelAsWithoutOne)
{
    BuildColoured();
    const std::vector<uint8_t> without = Draw();
    engine::PostProcessVolume& volume = AddVolume(kGameOverLook, 0.0f);
    // Comparing inside EXPECT_TRUE keeps a failure short; EXPECT_EQ would try to print parts of
    // two buffers of 518400 bytes.
    EXPECT_TRUE(Draw() == without) << "weight 0";
    volume.m_weight = 1.0f;
    // Shows that the profile has a visible effect; without this, the two equal results would prove
    // nothing.
    EXPECT_FALSE(Draw() == without) << "the same volume at weight 1 does change the picture";
    // The weight is still 1, so only disabling the volume can bring the first picture back.
    volume.SetEnabled(false);
    EXPECT_TRUE(Draw() == without) << "a disabled volume";
}

TEST_F(PostProcessRenderTest, ADesaturatingVolumeTurnsTheSceneGreyButNotTheUi)
{
    BuildColoured();
    const Vector3 redBoxTop(0.0f, 1.5f, 0.0f);
    const Pixel before = Screen(Draw(), redBoxTop);
    // The box must be strongly coloured to begin with, or finding grey afterwards would say
    // nothing about the volume.
    ASSERT_GT(before.Chroma(), 100) << before;
    AddVolume({.m_saturation = -100.0f});
    const std::vector<uint8_t> pixels = Draw();
    // A chroma of up to 2 allows the three channels to round differently.
    EXPECT_LE(Screen(pixels, redBoxTop).Chroma(), 2) << Screen(pixels, redBoxTop);
    EXPECT_LE(Screen(pixels, Vector3(-1.8f, 1.2f, 1.6f)).Chroma(), 2) << "the green sphere";
    EXPECT_EQ(At(pixels, 30, 30), (Pixel{255, 255, 0})) << "the UI is drawn after the pass, ungraded";
}

// The sRGB curve from a byte to linear light. Values up to 10 fall on its straight part near
// black; above that the power applies, so 128 becomes about 0.216 and not 0.5.
float ToLinear(int display)
{
    const float c = static_cast<float>(display) / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// The inverse of ToLinear, rounded to the nearest byte: 0.107 becomes 92. Clamping comes before
// scaling, so the result stays within 0 to 255 even for light above 1.
int ToDisplay(float linear)
{
    const float c = linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
    return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}

// A camera's veil blends, in linear light, what is seen through its pane toward its colour, and
// leaves what is seen past the pane's edge and the UI alone: at full size (where the composite is
// otherwise a copy) and at half size.
TEST_F(PostProcessRenderTest, ACameraVeilTintsWhatIsSeenThroughItsPaneOnly)
{
    BuildColoured();
    engine::Camera& camera = *render->Cameras().front();
    // Both points lie at height 3, in the plane of the pane itself, so the line of sight crosses
    // the pane exactly there. The pane reaches 2.5 in z from its centre: 0.5 is inside and 3.5
    // outside.
    const Vector3 throughPane(0.5f, 3.0f, 0.5f);
    const Vector3 pastItsEdge(0.5f, 3.0f, 3.5f);
    for (engine::QualityLevel quality : {engine::QualityLevel::High, engine::QualityLevel::Low})
    {
        SCOPED_TRACE(engine::QualityName(quality));
        render->SetQuality(quality);
        // The round before leaves the veil on, so it is switched off again for the clear picture.
        // That picture is taken at each quality, because the two sizes do not give the same
        // pixels.
        camera.m_veil.m_enabled = false;
        const std::vector<uint8_t> clear = Draw();
        camera.m_veil = {.m_enabled = true,
                         .m_color = Color(0.2f, 0.4f, 1.0f, 0.5f),
                         .m_height = 3.0f,
                         .m_center = Vector2(0.0f),
                         .m_halfSize = Vector2(2.0f, 2.5f)};
        const std::vector<uint8_t> veiled = Draw();

        const Pixel before = Screen(clear, throughPane);
        const Pixel after = Screen(veiled, throughPane);
        // The veil's alpha of 0.5 gives each side half the light. A display value of 200 under a
        // veil of 0.2 averages 0.578 and 0.033 to 0.305, which is about 150; averaging display
        // values would give 126.
        const auto mixed = [](int display, float veil) {
            return ToDisplay(0.5f * ToLinear(display) +
                             0.5f * ToLinear(static_cast<int>(std::lround(veil * 255.0f))));
        };
        EXPECT_NEAR(after.r, mixed(before.r, 0.2f), 2) << before << " -> " << after;
        EXPECT_NEAR(after.g, mixed(before.g, 0.4f), 2) << before << " -> " << after;
        EXPECT_NEAR(after.b, mixed(before.b, 1.0f), 2) << before << " -> " << after;
        // Exact, since outside the pane the veil must not change even one step.
        EXPECT_EQ(Screen(veiled, pastItsEdge), Screen(clear, pastItsEdge)) << "past the pane's edge";
        EXPECT_EQ(At(veiled, 30, 30), (Pixel{255, 255, 0})) << "the UI is drawn over the veil";
    }
}

// Anti-aliasing follows the quality. A white square turned on black: at high its edge shows the
// shades of partly covered pixels; at low the half-size picture holds black and white only, so
// scaled up by two every pixel is a sum of sixteenths of white (weights 9, 3, 3 and 1), in linear
// light. A renderbuffer asked for one sample once held four and drew low anti-aliased.
TEST_F(PostProcessRenderTest, OnlyHighQualitySmoothsEdges)
{
    engine::Camera& camera = AddCamera(Vector3(0.0f, 0.0f, -5.0f), Vector3(0.0f, 0.0f, 1.0f));
    camera.m_clear = engine::CameraClear::SolidColor;
    camera.m_backgroundColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
    engine::SceneObject& square = scene->CreateObject("Square");
    // A turn of 17 degrees keeps the edges off the pixel grid, so that they cut through pixels at
    // both picture sizes.
    square.GetTransform().SetRotation(engine::Euler(0.0f, 0.0f, 17.0f));
    // The unlit material keeps the square pure white, so any shade between black and white must
    // come from an edge.
    square.AddComponent<engine::MeshRenderer>(engine::MakeBox(Vector3(2.0f, 2.0f, 0.1f)),
                                              engine::MakeUnlitMaterial("White", Color(1.0f)));
    // Counts pixels that cannot come from scaling up a black and white picture. Only red is read,
    // since the scene has no colour.
    const auto offGrid = [](const std::vector<uint8_t>& pixels) {
        int count = 0;
        for (int y = 0; y < kHeight; ++y)
        {
            for (int x = 0; x < kWidth; ++x)
            {
                const float sixteenths = ToLinear(At(pixels, x, y).r) * 16.0f;
                const float nearest = std::round(sixteenths);
                // Sums of 9, 3, 3 and 1 reach 0, 1, 3, 4, 6, 7, 9, 10, 12, 13, 15 and 16, never
                // the five numbers ruled out here. The quarter allows for byte rounding: near
                // white, one step is about 0.14 sixteenths.
                const bool sum = nearest != 2.0f && nearest != 5.0f && nearest != 8.0f && nearest != 11.0f &&
                                 nearest != 14.0f && std::fabs(sixteenths - nearest) < 0.25f;
                count += sum ? 0 : 1;
            }
        }
        return count;
    };
    render->SetQuality(engine::QualityLevel::Low);
    const std::vector<uint8_t> low = Draw();
    EXPECT_EQ(offGrid(low), 0);
    EXPECT_GT(std::count(low.begin(), low.end(), 255), 1000) << "the square is in view";
    render->SetQuality(engine::QualityLevel::High);
    // The same scene at high must give values off that grid, which also shows that the counter can
    // find them.
    EXPECT_GT(offGrid(Draw()), 20) << "partly covered pixels at high";
}

TEST_F(PostProcessRenderTest, TwoVolumesBlendByWeightInPriorityOrder)
{
    BuildColoured();
    const Vector3 redBoxTop(0.0f, 1.5f, 0.0f);
    engine::PostProcessVolume& half = AddVolume({.m_saturation = -50.0f});
    const Pixel halfGrey = Screen(Draw(), redBoxTop);
    // Takes the reference volume out of the blend, so the next picture comes from the two new
    // volumes alone.
    half.GetObject().SetActive(false);
    // Grey at full weight, then a neutral volume above it at half weight: half way back.
    AddVolume({.m_saturation = -100.0f}, 1.0f, 0.0f);
    // The higher priority is applied over the lower: half of -100 and half of the neutral 0 give
    // -50, the setting of the first volume. The other order would end fully grey.
    AddVolume({}, 0.5f, 1.0f);
    const Pixel blended = Screen(Draw(), redBoxTop);
    EXPECT_EQ(blended, halfGrey);
    // Two grey pixels would also be equal, so this makes sure that colour is left.
    EXPECT_GT(blended.Chroma(), 20) << "not grey";
}

TEST_F(PostProcessRenderTest, TheGameOverLookIsGreyerDarkerAndClosedIn)
{
    BuildColoured();
    engine::PostProcessVolume& standard = AddVolume(kStandardLook);
    engine::PostProcessVolume& gameOver = AddVolume(kGameOverLook);
    // Both volumes have the same priority and full weight, so just one is active at a time.
    gameOver.GetObject().SetActive(false);
    const std::vector<uint8_t> playing = Draw();

    // What the level does when the screen breaks: the game-over volume replaces the standard one,
    // and the cracks show on the UI.
    standard.GetObject().SetActive(false);
    gameOver.GetObject().SetActive(true);
    const engine::Icon cracks[] = {engine::Icon::Crack, engine::Icon::Crack2, engine::Icon::Crack3};
    // At 150 wide, none of the three images reaches pixel (30, 30) or the lower right corner, both
    // of which are read below.
    const Vector2 crackAt[] = {Vector2(30.0f, 250.0f), Vector2(120.0f, 330.0f), Vector2(150.0f, 110.0f)};
    for (int i = 0; i < 3; ++i)
    {
        AddImage(engine::IconSprite(cracks[i]), crackAt[i], 150.0f, Color(1.0f));
    }
    const std::vector<uint8_t> over = Draw();

    if (const char* folder = std::getenv("GRIBO_POSTPROCESS_SCREENS"))
    {
        engine::WritePng(std::string(folder) + "/postprocess_standard.png", kWidth, kHeight, playing);
        engine::WritePng(std::string(folder) + "/postprocess_gameover.png", kWidth, kHeight, over);
    }
    const Vector3 redBoxTop(0.0f, 1.5f, 0.0f);
    const Pixel redPlaying = Screen(playing, redBoxTop);
    const Pixel redOver = Screen(over, redBoxTop);
    // Less than a third of the colour may remain.
    EXPECT_LT(redOver.Chroma() * 3, redPlaying.Chroma()) << redPlaying << " became " << redOver;
    const Vector3 litFloor(-1.0f, 0.0f, 0.0f);
    // A ratio at the same point in both pictures, so the floor's own brightness drops out and only
    // the change of look is left.
    const double centre = Screen(over, litFloor).Sum() / static_cast<double>(Screen(playing, litFloor).Sum());
    EXPECT_LT(centre, 0.9) << "darker in the middle";
    const double corner =
        At(over, kWidth - 1, 0).Sum() / static_cast<double>(At(playing, kWidth - 1, 0).Sum());
    // Measured against the ratio in the middle, so that the lower exposure alone cannot pass: if
    // the middle keeps 0.6 of its brightness, the corner must keep less than 0.42. That difference
    // has to come from the vignette.
    EXPECT_LT(corner, centre * 0.7) << "and much darker in the corners";
    EXPECT_EQ(At(over, 30, 30), (Pixel{255, 255, 0})) << "the UI stays ungraded";
}

} // namespace
