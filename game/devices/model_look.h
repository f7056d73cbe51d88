// Devices' looks from the model library: a model put under the device, and the named nodes the
// behaviours move, hide or tint taken out of it to where those behaviours expect them. Models are
// children without physics: colliders and bodies stay on the device's own objects.
#pragma once

#include "engine/math/math_types.h"

#include <string_view>

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

namespace Gribo::devices {

/// The model of that name as the last child of parent, at its origin (a stand-in when missing).
engine::SceneObject& AddModel(engine::Transform& parent, std::string_view model);
/// The same, scaled (a model made for one cell stretched to the device's size).
engine::SceneObject& AddModel(engine::Transform& parent, std::string_view model,
                              const engine::Vector3& scale);

/// The node of that name under instance, moved under newParent where it stands in the world (or,
/// with keepWorldPose false, keeping its local pose, for the caller to place); nullptr when the
/// model has no such node (a stand-in).
engine::SceneObject* TakeNode(engine::SceneObject& instance, std::string_view node,
                              engine::Transform& newParent, bool keepWorldPose = true);

/// The node of that name under instance, or nullptr.
engine::SceneObject* FindNode(engine::SceneObject& instance, std::string_view node);

} // namespace Gribo::devices
