/*
 * Gathers the registration functions of the device families, and of the feel prefabs, behind one
 * call, so a caller fills its registry without knowing the families.
 */
#include "game/devices/device_prefabs.h"

#include "game/devices/blocks/blocks_prefabs.h"
#include "game/devices/breakables/breakables_prefabs.h"
#include "game/devices/canon/canon_prefabs.h"
#include "game/devices/drones/drone_prefabs.h"
#include "game/devices/flies/fly_prefabs.h"
#include "game/devices/gears/gear_prefabs.h"
#include "game/devices/opponents/opponent_prefabs.h"
#include "game/devices/puzzle/puzzle_prefabs.h"
#include "game/devices/switches/switches_prefabs.h"
#include "game/devices/teleporters/teleporters_prefabs.h"
#include "game/feel/feel_prefabs.h"
#include "game/levels/prefab_registry.h"

namespace Gribo {

// Each function receives the caller's own registry by reference. A new device family needs its
// call added here, or this function leaves its classes unregistered.
void RegisterDevicePrefabs(PrefabRegistry& registry)
{
    RegisterSwitchesPrefabs(registry);
    RegisterPuzzlePrefabs(registry);
    RegisterTeleportersPrefabs(registry);
    RegisterGearPrefabs(registry);
    RegisterOpponentPrefabs(registry);
    RegisterFlyPrefabs(registry);
    RegisterBlocksPrefabs(registry);
    RegisterBreakablesPrefabs(registry);
    RegisterDronePrefabs(registry);
    RegisterCanonPrefabs(registry);
    RegisterFeelPrefabs(registry);
}

} // namespace Gribo
