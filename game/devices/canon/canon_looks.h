// The canon's look (the "canon" model): a wheeled carriage that turns, a barrel that tilts with its
// fire point at the muzzle, and a fuse on top; the ring that starts the minigame, and the court's low
// fence that rises when it starts.
#pragma once

#include "engine/math/math_types.h"

namespace engine {
class ParticleSystem;
class SceneObject;
class Transform;
} // namespace engine

namespace Gribo::prefabs {

struct CanonLook
{
    engine::SceneObject* m_body = nullptr;
    engine::SceneObject* m_barrel = nullptr;
    engine::SceneObject* m_firePoint = nullptr;
    engine::SceneObject* m_wick = nullptr;
    /// Sparks of the burning fuse (looping, off until the canon works).
    engine::ParticleSystem* m_fuseSparks = nullptr;
};
CanonLook MakeCanonLook(engine::Transform& parent);

/// The local height of the fuse when new.
inline constexpr float kWickStartHeight = 0.62f;

/// The ring on the ground round the canon.
void MakeCanonStarterLook(engine::Transform& parent);

/// Four walls along the edges of a size.x by size.y rectangle, up to the glass, with colliders.
void MakeCourtFence(engine::Transform& parent, const engine::Vector2& size);

} // namespace Gribo::prefabs
