// The bricks of a level in its scene: the floor and the walls, each one static compound collider
// of brick boxes on the "Bricks" layer (one smooth surface to roll on) drawn as one merged mesh.
// Each brick's object is tagged with its surface, so a contact tells which surface was touched.
#pragma once

namespace engine {
class Scene;
} // namespace engine

namespace Gribo {

struct LevelFile;

/// The physics layer of bricks, which the hop's ground ray looks for.
inline constexpr int kLevelBricksLayer = 8;
inline constexpr float kBrickHeight = 0.5f; ///< one brick; floor tops are at y 0

void BuildLevelBricks(engine::Scene& scene, const LevelFile& file);

} // namespace Gribo
