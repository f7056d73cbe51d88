/*
 * Tests the layer of the object that owns the collider, not the collider itself.
 */
#include "game/player/collision_suscriber.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"

namespace Gribo {

bool CollisionSuscriber::CheckLayer(const engine::Collider& other, engine::LayerMask layer) const
{
    return layer.Contains(other.GetObject().Layer());
}

} // namespace Gribo
