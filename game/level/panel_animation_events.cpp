/*
 * Switches off the scene object it was given, or does nothing without one.
 */
#include "game/level/panel_animation_events.h"

#include "engine/core/scene_object.h"

namespace Gribo {

void PanelAnimationEvents::DisableMe()
{
    if (engine::SceneObject* go = _go.Get())
    {
        go->SetActive(false);
    }
}

} // namespace Gribo
