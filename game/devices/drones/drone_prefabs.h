// The drone family's level classes: DroneStation, Drone, DroneBomb, DroneSplatter, PushButton.
#pragma once

namespace Gribo {

class PrefabRegistry;

void RegisterDronePrefabs(PrefabRegistry& registry);

} // namespace Gribo
