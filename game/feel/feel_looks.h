// The looks of the feel's level objects, built from procedural meshes in the menus' palette and
// recognisable from the level camera above: a bumper's spring pad with its kick arrow, the random
// decor's candidates, a pinwheel and a scrolling stream.
#pragma once

#include "engine/math/math_types.h"

#include <vector>

namespace engine {
class MeshRenderer;
class SceneObject;
class Transform;
} // namespace engine

namespace Gribo::feel {

/// The pad (child "Pad", which the bumper's clips spring) and the arrow that shows the kick, both
/// under parent; the arrow is laid along parent's up axis.
engine::SceneObject& MakeBumperLook(engine::Transform& parent, engine::Transform& kick);

/// The random decor's candidates under parent, each inactive.
std::vector<engine::SceneObject*> MakeDecorCandidates(engine::Transform& parent);

/// A pinwheel on a post; returns the rotor, which turns about its own up axis.
engine::SceneObject& MakePinwheel(engine::Transform& parent);

/// Two flat quads side by side covering size (x, z), with a striped texture to scroll.
std::vector<engine::MeshRenderer*> MakeStream(engine::Transform& parent, engine::Vector2 size);

} // namespace Gribo::feel
