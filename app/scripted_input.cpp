#include "app/scripted_input.h"

#include "engine/platform/platform_service.h"

namespace app {

void ScriptedInput::BeforeFrame(engine::PlatformService& platform, int64_t frame) const
{
    using Type = engine::PlatformEvent::Type;
    for (const ScriptedClick& click : _options.clicks)
    {
        if (click.frame != frame)
        {
            continue;
        }
        engine::PlatformEvent event;
        event.x = click.x * static_cast<float>(platform.ScreenWidth());
        event.y = click.y * static_cast<float>(platform.ScreenHeight());
        event.mouseButton = 0;
        for (const Type type : {Type::MouseMotion, Type::MouseButtonDown, Type::MouseButtonUp})
        {
            event.type = type;
            platform.QueueEvent(event);
        }
    }
}

} // namespace app
