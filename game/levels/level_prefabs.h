// The game's prefab classes for level files. Defined with the prefabs, not here: the loader only
// calls it.
#pragma once

namespace Gribo {

class PrefabRegistry;

void RegisterLevelPrefabs(PrefabRegistry& registry);

} // namespace Gribo
