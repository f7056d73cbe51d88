/*
 * Hides a canvas after a delay by scheduling DisableCanvasNow by name, so renaming that method
 * means changing the string too.
 */
#include "game/devices/canon/minigame_bonus_win.h"

#include "engine/core/scene_object.h"

namespace Gribo {

void MinigameBonusWin::DisableCanvasAfterDelay(float timeDelay)
{
    Invoke("DisableCanvasNow", timeDelay);
}

void MinigameBonusWin::DisableCanvasNow()
{
    if (engine::SceneObject* canvas = _canvas.Get())
    {
        canvas->SetActive(false);
    }
}

} // namespace Gribo
