// The look of a puzzle tile, the "puzzle_tile" model: a square pad with gold notches on the sides its arrow
// must point to, and the arrow (the part that turns), pointing up the map (+z) before any turn.
#pragma once

#include <cstdint>

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

namespace Gribo::devices {

struct TileLook
{
    engine::SceneObject* m_graphics = nullptr;
};
/// correctAngle: flags Up 1 (+z), Right 2 (+x), Bottom 4 (-z), Left 8 (-x).
TileLook MakeTileLook(engine::Transform& parent, int32_t correctAngle);

} // namespace Gribo::devices
