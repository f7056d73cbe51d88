/*
 * Resolves the touched side: GetObject stays with the collider's own object, while GetTransform
 * prefers the rigid body's.
 */
#include "engine/physics/collision.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

SceneObject& Collision::GetObject() const
{
    return _other->GetObject();
}

Transform& Collision::GetTransform() const
{
    return _otherBody != nullptr ? _otherBody->GetTransform() : _other->GetTransform();
}

} // namespace engine
