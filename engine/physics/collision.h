// The record of one solid contact as seen by one of the two colliders: the other collider, its
// object, rigid body and transform, the relative velocity, the impulse and the contact points. Each
// point's normal is a unit vector from the touched surface toward the receiving collider's body.
// A record lives only during its callback: copy what you need, keep no pointer to it.
#pragma once

#include "engine/math/math_types.h"

#include <cstddef>
#include <span>

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct ContactPoint
{
    /// On the surface of the other collider, world space.
    Vector3 m_point{0.0f};
    /// Unit, world space, from the other surface toward this collider.
    Vector3 m_normal{0.0f};
    /// Distance between the surfaces; negative while they overlap.
    float m_separation = 0.0f;
    Collider* m_thisCollider = nullptr;
    Collider* m_otherCollider = nullptr;
};

class Collision
{
public:
    Collision(Collider& self, Collider& other, Rigidbody* otherBody, std::span<const ContactPoint> contacts,
              const Vector3& relativeVelocity, const Vector3& impulse)
        : _self(&self), _other(&other), _otherBody(otherBody), _contacts(contacts),
          _relativeVelocity(relativeVelocity), _impulse(impulse)
    {}

    /// The collider touched.
    Collider& GetCollider() const { return *_other; }
    /// The receiving side's own collider.
    Collider& GetThisCollider() const { return *_self; }
    SceneObject& GetObject() const;
    /// The other collider's rigid body, or nullptr when it is static.
    Rigidbody* GetRigidbody() const { return _otherBody; }
    /// The other rigid body's transform when it has one, else the other collider's.
    Transform& GetTransform() const;
    /// Velocity of the other body relative to this one at the moment of contact, m/s.
    const Vector3& RelativeVelocity() const { return _relativeVelocity; }
    /// Total impulse of this step's contact on the receiving body, N*s (zero when it ended).
    const Vector3& Impulse() const { return _impulse; }

    /// At least one point for a begin or a stay; none for an end.
    size_t ContactCount() const { return _contacts.size(); }
    const ContactPoint& GetContact(size_t index) const { return _contacts[index]; }
    std::span<const ContactPoint> Contacts() const { return _contacts; }

private:
    Collider* _self;
    Collider* _other;
    Rigidbody* _otherBody;
    std::span<const ContactPoint> _contacts;
    Vector3 _relativeVelocity;
    Vector3 _impulse;
};

} // namespace engine
