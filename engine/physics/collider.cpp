/*
 * Ties box, sphere and capsule settings to the physics world and answers nearest-point and
 * containment queries without asking that world. Enabling hands the collider over, and a non-null
 * _slot marks it as simulated; setters store their value and call ShapeChanged, which tells the
 * world only while that slot exists. For queries, the subclass's Scaled turns settings into a
 * ScaledShape, and NearestInShape solves the problem in the object's unrotated frame.
 */
#include "engine/physics/collider.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/physics_service.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

PhysicsService* FindPhysics(const Component& component)
{
    auto* physics = component.GetEngine().GetService<PhysicsService>();
    // One static flag serves the whole process, so only the first failed lookup is logged,
    // whichever collider or engine it came from.
    static bool warned = false;
    if (physics == nullptr && !warned)
    {
        warned = true;
        LogWarning("physics", component.GetObject().Name(),
                   "no physics service in this engine; colliders and bodies are not simulated");
    }
    return physics;
}

float MaxAbs(float a, float b)
{
    return std::max(std::fabs(a), std::fabs(b));
}

/// The point of the shape (in its object's frame) nearest to local, and whether local is inside.
Vector3 NearestInShape(const ScaledShape& shape, const Vector3& local, bool* inside)
{
    const Vector3 q = local - shape.m_center;
    switch (shape.m_kind)
    {
    case ColliderShape::Box:
    {
        // The clamp leaves a point within the extents unchanged, so exact equality is the inside
        // test and the faces count as inside.
        const Vector3 clamped = glm::clamp(q, -shape.m_halfExtents, shape.m_halfExtents);
        *inside = clamped == q;
        return shape.m_center + clamped;
    }
    case ColliderShape::Sphere:
    case ColliderShape::Capsule:
    {
        // A sphere keeps this point at its centre; a capsule slides it along the straight part to
        // the spot nearest q. With axis 1, m_halfStraight 0.5 and radius 0.5, q = (0, 3, 0) gives
        // spine (0, 0.5, 0), distance 2.5 and the surface point (0, 1, 0) relative to the centre.
        Vector3 spine(0.0f);
        if (shape.m_kind == ColliderShape::Capsule)
        {
            spine[shape.m_axis] = std::clamp(q[shape.m_axis], -shape.m_halfStraight, shape.m_halfStraight);
        }
        const Vector3 away = q - spine;
        const float distance = glm::length(away);
        *inside = distance <= shape.m_radius;
        if (*inside)
        {
            return local;
        }
        // Past the early return, distance exceeds a non-negative radius, so the divisor cannot be
        // zero.
        return shape.m_center + spine + away * (shape.m_radius / distance);
    }
    }
    *inside = false;
    return local;
}

} // namespace

// Both slot pointers keep their null defaults, so a copy never shares the original's place in the
// world.
Collider::Collider(const Collider& other)
    : Component(other), _kind(other._kind), _trigger(other._trigger), _material(other._material)
{}

Collider::~Collider()
{
    // A disabled collider can still have a slot kept in _away, so either pointer is reason to tell
    // the world before this memory goes.
    if (_slot != nullptr || _away != nullptr)
    {
        if (auto* physics = GetEngine().GetService<PhysicsService>())
        {
            physics->World().ForgetCollider(*this);
        }
    }
}

void Collider::OnEnable()
{
    if (PhysicsService* physics = FindPhysics(*this))
    {
        physics->World().AddCollider(*this);
    }
}

void Collider::OnDisable()
{
    if (_slot == nullptr)
    {
        return;
    }
    if (auto* physics = GetEngine().GetService<PhysicsService>())
    {
        physics->World().RemoveCollider(*this);
    }
}

void Collider::ShapeChanged()
{
    // Without a slot the new settings simply wait, since OnEnable passes the collider itself to
    // the world.
    if (_slot != nullptr)
    {
        GetEngine().GetService<PhysicsService>()->World().ColliderChanged(*this);
    }
}

void Collider::SetTrigger(bool trigger)
{
    if (trigger != _trigger)
    {
        _trigger = trigger;
        ShapeChanged();
    }
}

void Collider::SetMaterial(const PhysicsMaterial& material)
{
    _material = material;
    ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const
{
    return _slot != nullptr && _slot->owner != nullptr ? _slot->owner->body : nullptr;
}

ScaledShape Collider::WorldShape() const
{
    return Scaled(GetTransform().LossyScale());
}

Vector3 Collider::ClosestPoint(const Vector3& point) const
{
    const Transform& transform = GetTransform();
    const Quaternion rotation = transform.Rotation();
    // Only position and rotation are undone here, because WorldShape already includes the scale.
    const Vector3 local = glm::inverse(rotation) * (point - transform.Position());
    bool inside = false;
    const Vector3 nearest = NearestInShape(WorldShape(), local, &inside);
    // Returning the given point spares an inside point the rounding of a trip through local space.
    return inside ? point : transform.Position() + rotation * nearest;
}

bool Collider::Contains(const Vector3& point) const
{
    const Transform& transform = GetTransform();
    const Vector3 local = glm::inverse(transform.Rotation()) * (point - transform.Position());
    bool inside = false;
    NearestInShape(WorldShape(), local, &inside);
    return inside;
}

// ---- box ----

void BoxCollider::SetCenter(const Vector3& center)
{
    _center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size)
{
    _size = glm::abs(size);
    ShapeChanged();
}

ScaledShape BoxCollider::Scaled(const Vector3& scale) const
{
    ScaledShape shape;
    shape.m_kind = ColliderShape::Box;
    // The centre keeps the sign of the scale, so mirroring moves it across, while the extents must
    // stay non-negative for the clamp in NearestInShape. On x, centre 1 and size 1 at scale -2
    // give centre -2 and half extent 1.
    shape.m_center = _center * scale;
    shape.m_halfExtents = glm::abs(_size * scale) * 0.5f;
    return shape;
}

// ---- sphere ----

void SphereCollider::SetCenter(const Vector3& center)
{
    _center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius)
{
    _radius = std::fabs(radius);
    ShapeChanged();
}

ScaledShape SphereCollider::Scaled(const Vector3& scale) const
{
    ScaledShape shape;
    shape.m_kind = ColliderShape::Sphere;
    shape.m_center = _center * scale;
    // The sphere stays round, so the largest magnitude wins: radius 0.5 at scale (1, -3, 2)
    // becomes 1.5.
    shape.m_radius = _radius * std::max(MaxAbs(scale.x, scale.y), std::fabs(scale.z));
    return shape;
}

// ---- capsule ----

void CapsuleCollider::SetCenter(const Vector3& center)
{
    _center = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius)
{
    _radius = std::fabs(radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height)
{
    _height = std::fabs(height);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis)
{
    // The axis later indexes vector components, so a value outside 0 to 2 is refused and the old
    // one kept.
    if (axis < 0 || axis > 2)
    {
        LogError("physics", GetObject().Name(), "capsule direction %d is not 0, 1 or 2; it stays %d", axis,
                 _direction);
        return;
    }
    _direction = axis;
    ShapeChanged();
}

ScaledShape CapsuleCollider::Scaled(const Vector3& scale) const
{
    ScaledShape shape;
    shape.m_kind = ColliderShape::Capsule;
    shape.m_axis = _direction;
    shape.m_center = _center * scale;
    const int side1 = (_direction + 1) % 3;
    const int side2 = (_direction + 2) % 3;
    shape.m_radius = _radius * MaxAbs(scale[side1], scale[side2]);
    const float halfHeight = 0.5f * _height * std::fabs(scale[_direction]);
    // Radius 0.5 and height 2 along y at scale (1, 3, 2) give radius 1, half height 3 and a
    // straight half of 2. When the caps alone are longer than the height, the floor of 0 leaves a
    // sphere.
    shape.m_halfStraight = std::max(0.0f, halfHeight - shape.m_radius);
    return shape;
}

} // namespace engine
