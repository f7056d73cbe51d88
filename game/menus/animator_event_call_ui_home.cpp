/*
 * Hands an animation event's integer on to the home screen as an animator parameter. If the
 * screen's handle is empty, the event is logged and dropped.
 */
#include "game/menus/animator_event_call_ui_home.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/menus/ui_home.h"

namespace Gribo {

void AnimatorEventCallUIHome::UIHomeCall(int id)
{
    UIHome* home = _UIHome.Get();
    if (home == nullptr)
    {
        engine::LogError("menus", GetObject().Name(), "AnimatorEventCallUIHome has no home screen to call");
        return;
    }
    home->ComingToAnimationState(static_cast<AnimatorID::parameter>(id));
}

} // namespace Gribo
