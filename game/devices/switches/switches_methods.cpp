#include "game/devices/switches/switches_methods.h"

#include "engine/core/method_registry.h"
#include "game/devices/switches/super_bases.h"

namespace Gribo {

void RegisterSwitchesMethods()
{
    // The registry is shared by every engine of the process (tests make many).
    static bool registered = false;
    if (registered)
    {
        return;
    }
    registered = true;
    engine::RegisterMethod<SuperBases>("OKBase", &SuperBases::OKBase);
}

} // namespace Gribo
