// The canon minigame's level class: Canon, a rectangle that is the court.
#pragma once

namespace Gribo {

class PrefabRegistry;

void RegisterCanonPrefabs(PrefabRegistry& registry);

} // namespace Gribo
