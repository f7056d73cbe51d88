// The breakables' looks: small helpers that add a lit part, and the colours of the forge (warm
// bricks, iron, wood) in the menus' palette.
#pragma once

#include "engine/math/math_types.h"
#include "engine/render/mesh.h"

#include <string>

namespace engine {
class ParticleSystem;
class SceneObject;
} // namespace engine

namespace Gribo::looks {

inline constexpr engine::Color kWallColor{0.78f, 0.42f, 0.30f, 1.0f};
inline constexpr engine::Color kCubeColor{0.98f, 0.56f, 0.18f, 1.0f};
inline constexpr engine::Color kCubeBand{0.40f, 0.22f, 0.10f, 1.0f};
inline constexpr engine::Color kStepColor{0.32f, 0.60f, 0.98f, 1.0f};
inline constexpr engine::Color kStepTop{0.97f, 0.96f, 0.92f, 1.0f};
inline constexpr engine::Color kHammerMetal{0.45f, 0.48f, 0.58f, 1.0f};
inline constexpr engine::Color kHammerHead{0.94f, 0.33f, 0.30f, 1.0f};
inline constexpr engine::Color kHammerWood{0.55f, 0.36f, 0.20f, 1.0f};
inline constexpr engine::Color kManure{0.36f, 0.25f, 0.14f, 1.0f};

/// An empty child at a local position.
engine::SceneObject& Piece(engine::SceneObject& parent, const std::string& name,
                           const engine::Vector3& localPosition);
/// Gives the object a mesh renderer with a lit material of that colour.
void Paint(engine::SceneObject& object, std::shared_ptr<engine::Mesh> mesh, const engine::Color& color);
/// A wall block with bevelled edges, so the bricks read from above.
std::shared_ptr<engine::Mesh> WallMesh(const engine::Vector3& size);
/// Brown drops thrown up along the object's forward axis.
engine::ParticleSystem& AddSplash(engine::SceneObject& object);

} // namespace Gribo::looks
