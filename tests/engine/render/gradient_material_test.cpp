// The gradient materials draw the colour of their own property, not "_Color": the linear gradient's
// colour and the tinted gradient's tint show on screen, fading with the mesh's vertex alpha, and a
// change of the property shows in the next frame.
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/math/rotation.h"
#include "engine/platform/platform_service.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/render_service.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_property.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::Vector3;

// Side of the square offscreen window, in pixels.
constexpr int kSize = 64;

/// A flat square whose vertex alpha is 1 on its left edge and 0 on its right one.
engine::MeshPtr FadingSquare()
{
    auto mesh = std::make_shared<engine::Mesh>();
    // Corners run from (-1, -1) in x and z round the square; the colours below follow the same
    // order, so the first two vertices are the opaque left edge.
    mesh->m_positions = {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}};
    mesh->m_normals.assign(4, Vector3(0, 1, 0));
    mesh->m_uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh->m_colors = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 0}, {1, 1, 1, 0}};
    // The last two triangles repeat the first two with the opposite winding, so the square shows
    // from either side whichever way faces are culled.
    mesh->m_indices = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
    mesh->MarkChanged();
    return mesh;
}

// A shader with the property that holds its colour; the reason is only printed when a check fails.
struct GradientCase
{
    engine::MaterialShader shader;
    std::string_view property;
    const char* reason;
};

const GradientCase kGradients[] = {
    {engine::MaterialShader::LinearGradient, engine::shader_property::kLinearGradientColor, "the atmosphere"},
    {engine::MaterialShader::TintedGradient, engine::shader_property::kTintRef, "the reveal effect"},
};

// Builds a whole engine on an offscreen window for each case: a camera above the origin looks down
// at the fading square, and the tests read pixels back from the frame.
class GradientMaterialTest : public ::testing::TestWithParam<GradientCase>
{
protected:
    // The window comes first because the render service draws through its OpenGL context. The
    // material is set up with a main colour and an own colour that differ, so a shader reading the
    // wrong one shows blue in place of red.
    void SetUp() override
    {
        engine::WindowSettings settings;
        settings.offscreen = true;
        settings.width = kSize;
        settings.height = kSize;
        std::string error;
        window = engine::Window::Open(settings, &error);
        if (!window)
        {
            // The skip leaves SetUp at once and the test body is not run. TearDown still is, which
            // works because resetting an empty pointer does nothing.
            GTEST_SKIP() << "no OpenGL context can be made here (" << error << ")";
        }
        engine = std::make_unique<engine::Engine>(1);
        auto& platform = engine->AddService(
            std::make_unique<engine::PlatformService>(engine::RunMode::Offscreen, "/tmp/gribo-render-test"),
            0);
        platform.SetScreenSize(window->PixelWidth(), window->PixelHeight());
        auto service = engine::RenderService::Create(engine::RunMode::Offscreen, &error);
        ASSERT_NE(service, nullptr) << error;
        // The engine owns the service from here on; this pointer is valid only until the engine is
        // reset.
        render = &engine->AddService(std::move(service), 60);
        engine::Scene& scene = engine->CreateScene("Gradient");
        engine::SceneObject& cameraObject = scene.CreateObject("Camera");
        cameraObject.GetTransform().SetPosition(Vector3(0.0f, 3.0f, 0.0f));
        // Looking straight down, the view is parallel to the y axis, so z has to serve as the up
        // direction. World x then runs along a row of the picture.
        cameraObject.GetTransform().SetRotation(engine::LookRotation(Vector3(0, -1, 0), Vector3(0, 0, 1)));
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        camera.m_clear = engine::CameraClear::SolidColor;
        // Black and opaque, so that any red or green read back comes from the square alone.
        camera.m_backgroundColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
        material = std::make_shared<engine::Material>("Gradient", GetParam().shader);
        material->SetBlendMode(engine::BlendMode::Transparent);
        material->SetMainColor(Color(0.0f, 0.0f, 1.0f, 1.0f)); // never drawn by these shaders
        material->SetColor(GetParam().property, Color(1.0f, 0.0f, 0.0f, 1.0f));
        scene.CreateObject("Square").AddComponent<engine::MeshRenderer>(FadingSquare(), material);
    }

    void TearDown() override
    {
        // The engine goes before the window, so that its render service is destroyed while the
        // OpenGL context still exists.
        engine.reset();
        window.reset();
    }

    /// Red, green and blue of the pixel of the square's point at world x (on its middle row).
    std::array<int, 3> At(float worldX)
    {
        // Each call runs a new frame, which is why a property set just before it is already
        // visible in the result.
        engine->Frame(1.0 / 60.0);
        std::vector<uint8_t> pixels;
        int width = 0;
        int height = 0;
        EXPECT_TRUE(render->CaptureFrame(pixels, width, height));
        // Falls back to the first camera the render service knows when none counts as the main
        // one.
        const Vector3 screen = engine::Camera::Main(*engine) != nullptr
                                   ? engine::Camera::Main(*engine)->WorldToScreenPoint(Vector3(worldX, 0, 0))
                                   : render->Cameras().front()->WorldToScreenPoint(Vector3(worldX, 0, 0));
        // Four bytes per pixel, row after row: in a picture 64 wide, the point (10, 32) starts at
        // byte (32 * 64 + 10) * 4 = 8232. The fourth byte, alpha, is left out of the result.
        const size_t i =
            (static_cast<size_t>(screen.y) * static_cast<size_t>(width) + static_cast<size_t>(screen.x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Engine> engine;
    engine::RenderService* render = nullptr;
    engine::MaterialPtr material;
};

TEST_P(GradientMaterialTest, ItsOwnColourShowsAndFadesAlongTheGradient)
{
    // Vertex alpha falls evenly from 1 at x = -1 to 0 at x = 1, so it is 0.9 here and 0.1 at the
    // second point.
    const auto strong = At(-0.8f);
    const auto faint = At(0.8f);
    EXPECT_GT(strong[0], 150) << GetParam().reason << ": the property's red, where the gradient is full";
    EXPECT_LT(strong[2], 30) << "not the main colour";
    // Light of 0.1 is stored as about 89 of 255 in sRGB, not as 26, so the check asks for less
    // than half and not for a tenth.
    EXPECT_LT(faint[0], strong[0] / 2) << "fading towards the transparent edge (blended in linear light)";

    material->SetColor(GetParam().property, Color(0.0f, 1.0f, 0.0f, 1.0f));
    const auto changed = At(-0.8f);
    EXPECT_GT(changed[1], 150) << "a changed colour shows in the next frame";
    // The old red must be gone, not mixed with the new green.
    EXPECT_LT(changed[0], 30);
}

// No name generator is given, so the cases are numbered: 0 is the linear gradient, 1 the tinted
// one.
INSTANTIATE_TEST_SUITE_P(Shaders, GradientMaterialTest, ::testing::ValuesIn(kGradients));

} // namespace
