// Devices' looks from the model library: a copy of a model whose named parts are hung under the
// objects the game moves or gives colliders to (a rotor, a wing, a pad). Those holders keep the
// poses the behaviours and the physics rely on; the parts only follow them and carry no physics.
#pragma once

#include "engine/math/math_types.h"

#include <initializer_list>
#include <optional>
#include <string_view>

namespace engine {
class MeshRenderer;
class SceneObject;
class Transform;
} // namespace engine

namespace Gribo::devices {

struct ModelPart
{
    /// The model's node.
    std::string_view m_node;
    /// Where it goes, keeping the place the model gave it.
    engine::Transform* m_holder = nullptr;
};

/// A copy of the model as the last child of parent, its "Accent" material (if any) made its own in
/// that colour, then each listed part moved under its holder. A part the model lacks is skipped (a
/// missing model shows the engine's stand-in).
engine::SceneObject& PlaceModel(engine::Transform& parent, std::string_view model,
                                std::initializer_list<ModelPart> parts = {},
                                std::optional<engine::Color> accent = std::nullopt);

/// The renderer of the first object of that name under root, or nullptr.
engine::MeshRenderer* PartRenderer(const engine::Transform& root, std::string_view node);

} // namespace Gribo::devices
