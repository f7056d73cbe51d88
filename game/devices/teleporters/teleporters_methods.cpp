#include "game/devices/teleporters/teleporters_methods.h"

#include "engine/core/method_registry.h"
#include "game/devices/teleporters/teleporter.h"

namespace Gribo {

void RegisterTeleportersMethods()
{
    // The registry is shared by every engine of the process (tests make many).
    static bool registered = false;
    if (registered)
    {
        return;
    }
    registered = true;
    engine::RegisterMethod<Teleporter>("Repos", &Teleporter::Repos);
}

} // namespace Gribo
