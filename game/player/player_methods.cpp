/*
 * Binds a text name to a member function so that it can be called by name; the string must match
 * the one callers use.
 */
#include "game/player/player_methods.h"

#include "engine/core/method_registry.h"
#include "game/player/falling_reset_position.h"

namespace Gribo {

void RegisterPlayerMethods()
{
    static bool registered = false;
    if (registered)
    {
        return;
    }
    registered = true;
    engine::RegisterMethod<FallingResetPosition>("RepositionToDoAfterDelay",
                                                 &FallingResetPosition::RepositionToDoAfterDelay);
}

} // namespace Gribo
