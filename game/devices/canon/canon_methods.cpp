#include "game/devices/canon/canon_methods.h"

#include "engine/core/method_registry.h"
#include "game/devices/canon/first_canon.h"
#include "game/devices/canon/minigame_bonus_win.h"

namespace Gribo {

void RegisterCanonMethods()
{
    // The registry is shared by every engine of the process (tests make many).
    static bool registered = false;
    if (registered)
    {
        return;
    }
    registered = true;
    engine::RegisterMethod<FirstCanon>("GameEnd", &FirstCanon::GameEnd);
    engine::RegisterMethod<FirstCanon>("StartUIWinAnimation", &FirstCanon::StartUIWinAnimation);
    engine::RegisterMethod<FirstCanon>("EndMiniGame", &FirstCanon::EndMiniGame);
    // The win banner's entry clip gives the delay.
    engine::RegisterMethod<MinigameBonusWin>("DisableCanvasAfterDelay",
                                             &MinigameBonusWin::DisableCanvasAfterDelay);
    engine::RegisterMethod<MinigameBonusWin>("DisableCanvasNow", &MinigameBonusWin::DisableCanvasNow);
}

} // namespace Gribo
