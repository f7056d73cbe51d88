// The breakables' looks beside their models (tools/models/breakables.py): the empty parts the
// models and colliders hang on, and the manure box's splash.
#pragma once

#include "engine/math/math_types.h"

#include <string>

namespace engine {
class ParticleSystem;
class SceneObject;
} // namespace engine

namespace Gribo::looks {

/// The drops of the manure box's splash.
inline constexpr engine::Color kManure{0.36f, 0.25f, 0.14f, 1.0f};

/// An empty child at a local position.
engine::SceneObject& Piece(engine::SceneObject& parent, const std::string& name,
                           const engine::Vector3& localPosition);
/// Brown drops thrown up along the object's forward axis.
engine::ParticleSystem& AddSplash(engine::SceneObject& object);

} // namespace Gribo::looks
