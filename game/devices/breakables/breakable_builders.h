// The breakables and movers as scene objects: looks, colliders, bodies, sounds, controllers and
// behaviours, built on a root placed at the floor's top. The level classes and the tests build them
// through these functions; the settings passed carry the editor values, the rest is filled in.
#pragma once

#include "engine/math/math_types.h"
#include "game/devices/breakables/game_hammer.h"
#include "game/devices/breakables/manure_box.h"
#include "game/devices/breakables/moving_cube.h"
#include "game/devices/breakables/turning_cube_side.h"
#include "game/devices/breakables/turning_cube_step.h"
#include "game/devices/breakables/wall_destruction.h"

namespace engine {
class SceneObject;
} // namespace engine

namespace Gribo {

/// The physics layer of loose chunks: they collide with the bricks and one another only.
inline constexpr int kDebrisLayer = 12;
inline constexpr const char* kDebrisLayerName = "Debris";
/// How far the smash volume reaches out of the wall on each side.
inline constexpr float kWallReach = 0.15f;

/// A wall of size (x, z) and height, made of chunks of about chunkSize, each shrinking at chunkScale
/// per second once the wall is smashed.
WallDestruction& AddBreakableWall(engine::SceneObject& root, const engine::Vector2& size, float height,
                                  float chunkSize, float chunkScale, WallDestruction::Settings settings);
/// A cube of side size gliding between the root and the root + travel (world offset).
MovingCube& AddMovingCube(engine::SceneObject& root, float size, const engine::Vector3& travel,
                          float chunkScale, MovingCube::Settings settings);
/// A plank of size (x, z) floating with its top at the floor's height, flipping about its length (z).
TurningCubeStep& AddTurningStep(engine::SceneObject& root, const engine::Vector2& size,
                                const TurningCubeStep::Settings& settings);
/// A low cube whose top face turns over when touched.
TurningCubeSide& AddTurningFace(engine::SceneObject& root, float size);
/// A hammer whose arm stands up at rest and strikes down along the root's +z, reaching length.
GameHammer& AddGameHammer(engine::SceneObject& root, float length, GameHammer::Settings settings);
/// A sunken box of manure of size (x, z) whose floor splashes under a landing ball.
ManureBox& AddManureBox(engine::SceneObject& root, const engine::Vector2& size, ManureBox::Settings settings);

} // namespace Gribo
