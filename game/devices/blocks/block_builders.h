// The shrinking blocks and the snake as scene objects: their looks (a dark rim around a sandy
// slab that shrinks), colliders, sound and behaviours. The level classes and the tests build them
// through these functions. A block's top is at its root's height, like the floor's bricks.
#pragma once

#include "engine/math/math_types.h"
#include "game/devices/blocks/scaled_block.h"
#include "game/devices/blocks/snake.h"
#include "game/devices/blocks/snake_block.h"

#include <vector>

namespace engine {
class SceneObject;
} // namespace engine

namespace Gribo {

/// Tag of the shrinking blocks' collider and trigger volume.
inline constexpr const char* kScaledBlockTag = "ScaledBlock";
/// Height of a block's slab.
inline constexpr float kBlockThickness = 0.5f;

/// A shrinking block of that size (x, z) on root; timings from settings, the rest is built.
ScaledBlock& AddScaledBlock(engine::SceneObject& root, const engine::Vector2& size,
                            ScaledBlock::Settings settings);

/// A snake on root whose chain runs through the positions (world, block tops) in order; each block
/// is one cell of blockSize. The blocks start inactive, the head glides over them.
Snake& AddSnake(engine::SceneObject& root, const std::vector<engine::Vector3>& positions, float blockSize,
                const SnakeBlock::Settings& blockTimings, Snake::Settings headSettings);

} // namespace Gribo
