// A headless engine with the platform and render services, for render tests that need no GPU.
#pragma once

#include "engine/core/engine.h"
#include "engine/platform/platform_service.h"
#include "engine/render/render_service.h"

#include <gtest/gtest.h>

namespace render_test {

class HeadlessRenderTest : public ::testing::Test
{
protected:
    engine::Engine engine{3};
    engine::PlatformService& platform = engine.AddService(
        std::make_unique<engine::PlatformService>(engine::RunMode::Headless, "/tmp/gribo-render-test"), 0);
    engine::RenderService& render =
        engine.AddService(std::make_unique<engine::RenderService>(engine::MakeHeadlessBackend(), false), 60);
    engine::Scene& scene = engine.CreateScene("Test");

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            engine.Frame(1.0 / 60.0);
        }
    }
};

} // namespace render_test
