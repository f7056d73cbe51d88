// The level classes of the tile puzzle: SimpleBaseTurn (a tile) and SimpleBaseManagerWall.
#pragma once

namespace Gribo {

class PrefabRegistry;

void RegisterPuzzlePrefabs(PrefabRegistry& registry);

} // namespace Gribo
