#include "game/devices/device_prefabs.h"

#include "game/levels/prefab_registry.h"

namespace Gribo {

void RegisterDevicePrefabs(PrefabRegistry& registry)
{
    // Each device family adds its classes here, one call per family.
    (void)registry;
}

} // namespace Gribo
