// The level classes of the vanishing floors: ScaledBlock and Snake.
#pragma once

#include "engine/math/math_types.h"

#include <vector>

namespace Gribo {

class PrefabRegistry;
struct LevelObject;

void RegisterBlocksPrefabs(PrefabRegistry& registry);

/// The cell centres around the border of a Snake's rectangle, clockwise on the map from its top left cell.
std::vector<engine::Vector3> SnakeChain(const LevelObject& object);

} // namespace Gribo
