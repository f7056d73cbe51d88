#include "game/devices/drones/drone_methods.h"

#include "engine/core/method_registry.h"
#include "game/devices/drones/button_push.h"

namespace Gribo {

void RegisterDroneMethods()
{
    // The registry is shared by every engine of the process (tests make many).
    static bool registered = false;
    if (registered)
    {
        return;
    }
    registered = true;
    // The push button's release clip calls it once the button is up again.
    engine::RegisterMethod<ButtonPush>("ReInitMyStateMachine", &ButtonPush::ReInitMyStateMachine);
}

} // namespace Gribo
