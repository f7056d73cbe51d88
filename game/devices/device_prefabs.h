// The level classes of the level devices, one registration per device family.
#pragma once

namespace Gribo {

class PrefabRegistry;

void RegisterDevicePrefabs(PrefabRegistry& registry);

} // namespace Gribo
