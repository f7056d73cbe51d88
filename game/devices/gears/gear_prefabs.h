// The gear bumpers' level classes (GearBumper, GearGroup, GearCage) and the methods they call by name.
#pragma once

namespace Gribo {

class PrefabRegistry;

void RegisterGearPrefabs(PrefabRegistry& registry);
void RegisterGearMethods();

} // namespace Gribo
