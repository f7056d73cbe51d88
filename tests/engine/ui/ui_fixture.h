// A headless engine with platform, render and UI services and one canvas (scale factor 1 on a
// 540 x 960 screen), plus helpers that press the pointer through platform events.
#pragma once

#include "engine/core/engine.h"
#include "engine/platform/platform_service.h"
#include "engine/render/render_service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_service.h"

#include <gtest/gtest.h>

namespace ui_test {

class HeadlessUiTest : public ::testing::Test
{
protected:
    engine::Engine engine{1};
    engine::PlatformService& platform = engine.AddService(
        std::make_unique<engine::PlatformService>(engine::RunMode::Headless, "/tmp/gribo-ui-test"), 0);
    engine::RenderService& render =
        engine.AddService(std::make_unique<engine::RenderService>(engine::MakeHeadlessBackend(), false), 60);
    engine::UiService& ui = engine.AddService(std::make_unique<engine::UiService>(&platform), 58);
    engine::Scene& scene = engine.CreateScene("Ui");
    engine::SceneObject& canvasObject = MakeCanvas();

    engine::SceneObject& MakeCanvas()
    {
        engine::SceneObject& object = scene.CreateObject("Canvas");
        object.AddComponent<engine::RectTransform>();
        object.AddComponent<engine::Canvas>();
        return object;
    }

    /// An element anchored at the lower left of its parent, pivot at its lower left.
    engine::SceneObject& Element(const char* name, engine::Vector2 position, engine::Vector2 size,
                                 engine::Transform* parent = nullptr)
    {
        engine::SceneObject& object =
            scene.CreateObject(name, parent != nullptr ? parent : &canvasObject.GetTransform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchors(engine::Vector2(0.0f), engine::Vector2(0.0f));
        rect.m_pivot = engine::Vector2(0.0f);
        rect.m_anchoredPosition = position;
        rect.m_sizeDelta = size;
        return object;
    }

    /// Queues a platform mouse event at a point given in screen pixels from the lower left.
    void Mouse(engine::PlatformEvent::Type type, engine::Vector2 point, int button = 0)
    {
        engine::PlatformEvent event;
        event.type = type;
        event.x = point.x;
        event.y = static_cast<float>(platform.ScreenHeight()) - point.y;
        event.mouseButton = button;
        platform.QueueEvent(event);
    }

    void Click(engine::Vector2 point, int button = 0)
    {
        Mouse(engine::PlatformEvent::Type::MouseMotion, point, button);
        Mouse(engine::PlatformEvent::Type::MouseButtonDown, point, button);
        Mouse(engine::PlatformEvent::Type::MouseButtonUp, point, button);
        Step();
    }

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            engine.Frame(1.0 / 60.0);
        }
    }
};

} // namespace ui_test
