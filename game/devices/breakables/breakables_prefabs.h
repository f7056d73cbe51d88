// The level classes of the breakables and movers: BreakableWall, MovingCube, TurningStep,
// TurningFace, GameHammer and ManureBox.
#pragma once

namespace Gribo {

class PrefabRegistry;

void RegisterBreakablesPrefabs(PrefabRegistry& registry);

} // namespace Gribo
