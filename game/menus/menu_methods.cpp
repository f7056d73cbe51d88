/*
 * Registers methods of the menu screens under text names, so that animation events can call them
 * by string. A static flag lets the first call do the work and makes later ones return at once.
 */
#include "game/menus/menu_methods.h"

#include "engine/core/method_registry.h"
#include "game/menus/animator_event_call_ui_home.h"
#include "game/menus/ui_about.h"
#include "game/menus/ui_restart.h"
#include "game/menus/ui_settings.h"

namespace Gribo {

void RegisterMenuMethods()
{
    // The registry is shared by every engine of the process (tests make many).
    static bool registered = false;
    if (registered)
    {
        return;
    }
    registered = true;

    engine::RegisterMethod<AnimatorEventCallUIHome>("UIHomeCall", &AnimatorEventCallUIHome::UIHomeCall);

    // The string is what an event looks up, so renaming the C++ method must leave it unchanged.
    // DisplayButtons, SetUIHomeActive and DisableMe each occur for more than one class, and the
    // template argument says which class an entry belongs to.
    engine::RegisterMethod<UISettings>("DisplayButtons", &UISettings::DisplayButtons);
    engine::RegisterMethod<UISettings>("SetUIHomeActive", &UISettings::SetUIHomeActive);
    engine::RegisterMethod<UISettings>("DisableMe", &UISettings::DisableMe);

    engine::RegisterMethod<UIAbout>("DisplayButtons", &UIAbout::DisplayButtons);
    engine::RegisterMethod<UIAbout>("SetUIHomeActive", &UIAbout::SetUIHomeActive);
    engine::RegisterMethod<UIAbout>("DisableMe", &UIAbout::DisableMe);

    engine::RegisterMethod<UIRestart>("DisplayButtonRestart", &UIRestart::DisplayButtonRestart);
    engine::RegisterMethod<UIRestart>("HideButtons", &UIRestart::HideButtons);
    engine::RegisterMethod<UIRestart>("DisplayButtonHome", &UIRestart::DisplayButtonHome);
    engine::RegisterMethod<UIRestart>("SetUIHomeActive", &UIRestart::SetUIHomeActive);
    engine::RegisterMethod<UIRestart>("DisableMe", &UIRestart::DisableMe);
}

} // namespace Gribo
