// CollisionSuscriber: the base of the behaviours that filter the player's contacts by layer. It
// gives them CheckLayer, the test of a collider's layer against a layer mask.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/physics/physics_types.h"

namespace engine {
class Collider;
}

namespace Gribo {

class CollisionSuscriber : public engine::Behaviour
{
public:
    CollisionSuscriber() = default;
    CollisionSuscriber(const CollisionSuscriber& other) : Behaviour(other) {}

protected:
    /// True when the bit of other's object's layer is set in layer.
    bool CheckLayer(const engine::Collider& other, engine::LayerMask layer) const;
};

} // namespace Gribo
