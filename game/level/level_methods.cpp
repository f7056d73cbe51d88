#include "game/level/level_methods.h"

#include "engine/core/method_registry.h"
#include "game/level/level_object_base.h"
#include "game/level/level_panel.h"
#include "game/level/panel_animation_events.h"
#include "game/level/panel_pause.h"

namespace Gribo {

void RegisterLevelMethods()
{
    // The registry is shared by every engine of the process (tests make many).
    static bool registered = false;
    if (registered)
    {
        return;
    }
    registered = true;

    engine::RegisterMethod<LevelPanel>("DisplayButtons", &LevelPanel::DisplayButtons);
    engine::RegisterMethod<LevelPanel>("SetInteractableToTrue", &LevelPanel::SetInteractableToTrue);
    engine::RegisterMethod<PanelPause>("DisableMe", &PanelPause::DisableMe);
    engine::RegisterMethod<PanelAnimationEvents>("DisableMe", &PanelAnimationEvents::DisableMe);
    // The minigame starter hides itself by a delayed call once its minigame is over.
    engine::RegisterMethod<LevelObjectBase>("DisableMe", &LevelObjectBase::DisableMe);
}

} // namespace Gribo
