// Draws every icon offscreen at two sizes and checks that each fills part of its cell and
// nothing outside it (GRIBO_TEST_SCREENSHOT=file.png keeps the sheet for a look).
#include "engine/core/engine.h"
#include "engine/platform/platform_service.h"
#include "engine/platform/window.h"
#include "engine/render/render_service.h"
#include "engine/render/screenshot.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/icons.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_service.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The sheet has room for 25 icons. kIconCount must not go above kColumns * kRows, or the later
// cells would lie off the sheet and the pixel loop would index past the capture.
constexpr int kColumns = 5;
constexpr int kRows = 5;
constexpr int kCell = 96;

TEST(IconSheetTest, EveryIconDrawsInsideItsCellAtAnySize)
{
    engine::WindowSettings settings;
    settings.offscreen = true;
    settings.width = kColumns * kCell;
    settings.height = kRows * kCell;
    std::string error;
    auto window = engine::Window::Open(settings, &error);
    if (!window)
    {
        GTEST_SKIP() << "no OpenGL context can be made here (" << error << ")";
    }
    // Declared outside the block below so that the capture outlives the engine that made it.
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
    {
        // The block ends the engine while the window, and with it the OpenGL context, is still
        // open. ReleaseGraphics at its end relies on the same order.
        engine::Engine engine(1);
        auto& platform = engine.AddService(
            std::make_unique<engine::PlatformService>(engine::RunMode::Offscreen, "/tmp/gribo-ui-test"), 0);
        platform.SetScreenSize(window->PixelWidth(), window->PixelHeight());
        auto service = engine::RenderService::Create(engine::RunMode::Offscreen, &error);
        ASSERT_NE(service, nullptr) << error;
        auto& render = engine.AddService(std::move(service), 60);
        engine.AddService(std::make_unique<engine::UiService>(&platform), 58);
        engine::Scene& scene = engine.CreateScene("Icons");
        engine::SceneObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        for (int i = 0; i < engine::kIconCount; ++i)
        {
            engine::SceneObject& cell =
                scene.CreateObject(engine::IconName(static_cast<engine::Icon>(i)), &canvas.GetTransform());
            auto& rect = cell.AddComponent<engine::RectTransform>();
            // With anchors and pivot at zero, m_anchoredPosition is the distance from the canvas
            // corner to the icon's own lower-left corner.
            rect.SetAnchors(engine::Vector2(0.0f), engine::Vector2(0.0f));
            rect.m_pivot = engine::Vector2(0.0f);
            // Odd cells small, even cells large: the same outlines at two sizes.
            const float size = i % 2 == 0 ? 80.0f : 40.0f;
            // Centres the icon in its cell. Icon 7 is small and sits in column 2, row 1: x = 192 +
            // 28 = 220 and y = 96 + 28 = 124.
            rect.m_anchoredPosition =
                engine::Vector2(static_cast<float>(i % kColumns * kCell) + (kCell - size) * 0.5f,
                                static_cast<float>(i / kColumns * kCell) + (kCell - size) * 0.5f);
            rect.m_sizeDelta = engine::Vector2(size);
            auto& image = cell.AddComponent<engine::Image>();
            image.SetSprite(engine::IconSprite(static_cast<engine::Icon>(i)));
            // Red is at full strength because the pixel check below reads only the first channel.
            image.m_color = engine::Color(1.0f, 0.85f, 0.3f, 1.0f);
        }
        engine.Frame(1.0 / 60.0);
        ASSERT_TRUE(render.CaptureFrame(pixels, width, height));
        render.ReleaseGraphics();
    }
    // Written before the checks, so the sheet is there to look at even when an icon fails.
    if (const char* file = std::getenv("GRIBO_TEST_SCREENSHOT"))
    {
        engine::WritePng(file, width, height, pixels);
    }
    for (int i = 0; i < engine::kIconCount; ++i)
    {
        const int size = i % 2 == 0 ? 80 : 40;
        const int x0 = i % kColumns * kCell;
        const int y0 = i / kColumns * kCell;
        const int inset = (kCell - size) / 2;
        int inside = 0;
        int outside = 0;
        for (int y = y0; y < y0 + kCell; ++y)
        {
            for (int x = x0; x < x0 + kCell; ++x)
            {
                // Four bytes per pixel, of which the first is tested. The threshold of 100 leaves
                // out the background and faint edge pixels.
                const bool lit = pixels[(static_cast<size_t>(y) * width + x) * 4] > 100;
                // Allows one pixel of slack on each side for soft edges: an 80 pixel icon covers 8
                // to 87 in its cell, and 7 to 88 counts as within.
                const bool within = x >= x0 + inset - 1 && x <= x0 + inset + size && y >= y0 + inset - 1 &&
                                    y <= y0 + inset + size;
                (within ? inside : outside) += lit ? 1 : 0;
            }
        }
        const char* name = engine::IconName(static_cast<engine::Icon>(i));
        // A tenth of the square: at least 641 lit pixels for a large icon and 161 for a small one.
        EXPECT_GT(inside, size * size / 10) << name << " draws too little";
        EXPECT_EQ(outside, 0) << name << " spills out of its rectangle";
    }
}

} // namespace
