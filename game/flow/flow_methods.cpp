/*
 * Fills the engine's method registry with the flow's callable methods, guarded by a static flag so
 * that only the first call registers. The strings are what callers look up: renaming a C++ method
 * is harmless, but changing its string breaks the delayed calls and animation events that use it.
 */
#include "game/flow/flow_methods.h"

#include "engine/core/method_registry.h"
#include "game/flow/animator_events.h"
#include "game/flow/boot.h"
#include "game/flow/main_ui_transition.h"
#include "game/flow/ui_boot_functions.h"

namespace Gribo {

void RegisterFlowMethods()
{
    static bool registered = false;
    if (registered)
    {
        return;
    }
    registered = true;
    engine::RegisterMethod<MainUITransition>("GameManagerTransitionMaskOnScreen",
                                             &MainUITransition::GameManagerTransitionMaskOnScreen);
    engine::RegisterMethod<MainUITransition>("DisableMe", &MainUITransition::DisableMe);
    engine::RegisterMethod<AnimatorEventDisableMe>("DisableMe", &AnimatorEventDisableMe::DisableMe);
    engine::RegisterMethod<AnimatorEventPlayAudio>("PlayAudio", &AnimatorEventPlayAudio::PlayAudio);
    engine::RegisterMethod<Boot>("FadeOutTransition", &Boot::FadeOutTransition);
    engine::RegisterMethod<UIBootFunctions>("ShowBtnPlay", &UIBootFunctions::ShowBtnPlay);
}

} // namespace Gribo
