// Colliders give a scene object a shape in the physics world. A solid collider takes part in
// contacts; a trigger only reports overlaps (enter, stay, exit) and pushes nothing. A collider moves
// with the nearest enabled Rigidbody on its object or an ancestor; without one it is static, and
// under a CompoundCollider it is merged into that compound. Shapes are given in the object's local
// space and scaled by its transform: a BoxCollider is, by default, the unit cube scaled.
// A collider is in the simulation only while enabled on an active object.
#pragma once

#include "engine/core/component.h"
#include "engine/physics/physics_types.h"

namespace engine {

class Rigidbody;

namespace detail {
struct ColliderSlot;
class BulletWorld;
} // namespace detail

enum class ColliderShape
{
    Box,
    Sphere,
    Capsule,
};

/// A collider's shape in world units, in the frame of its object (position and rotation not
/// applied, scale applied).
struct ScaledShape
{
    ColliderShape m_kind = ColliderShape::Box;
    Vector3 m_center{0.0f};
    /// Box only.
    Vector3 m_halfExtents{0.5f};
    /// Sphere and capsule.
    float m_radius = 0.5f;
    /// Capsule: half the length of the straight part between the two caps (0 = a sphere).
    float m_halfStraight = 0.0f;
    /// Capsule: 0 = x, 1 = y, 2 = z.
    int m_axis = 1;
};

class Collider : public Component
{
public:
    ~Collider() override;

    ColliderShape Shape() const { return _kind; }
    bool IsTrigger() const { return _trigger; }
    void SetTrigger(bool trigger);
    const PhysicsMaterial& Material() const { return _material; }
    void SetMaterial(const PhysicsMaterial& material);

    /// The rigid body this collider moves with, or nullptr while static or out of the simulation.
    Rigidbody* AttachedRigidbody() const;
    bool IsInSimulation() const { return _slot != nullptr; }

    /// The shape with the object's current world scale.
    ScaledShape WorldShape() const;
    /// The point of the collider nearest to point, in world space; the point itself when it lies
    /// inside or on the collider. Uses the object's current transform.
    Vector3 ClosestPoint(const Vector3& point) const;
    bool Contains(const Vector3& point) const;

protected:
    explicit Collider(ColliderShape kind) : _kind(kind) {}
    /// Copies the settings only; the copy joins the simulation when it is enabled.
    Collider(const Collider& other);

    void OnEnable() override;
    void OnDisable() override;
    /// Subclasses call this after a change of their shape's settings.
    void ShapeChanged();
    virtual ScaledShape Scaled(const Vector3& scale) const = 0;

private:
    friend class detail::BulletWorld;

    ColliderShape _kind;
    bool _trigger = false;
    PhysicsMaterial _material;
    detail::ColliderSlot* _slot = nullptr;
    /// The slot kept by the world while this collider is away from the simulation.
    detail::ColliderSlot* _away = nullptr;
};

class BoxCollider final : public Collider
{
public:
    BoxCollider() : Collider(ColliderShape::Box) {}
    BoxCollider(const BoxCollider&) = default;

    const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& center);
    const Vector3& Size() const { return _size; }
    void SetSize(const Vector3& size);

protected:
    ScaledShape Scaled(const Vector3& scale) const override;

private:
    Vector3 _center{0.0f};
    Vector3 _size{1.0f};
};

class SphereCollider final : public Collider
{
public:
    SphereCollider() : Collider(ColliderShape::Sphere) {}
    SphereCollider(const SphereCollider&) = default;

    const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& center);
    /// Before scaling; the largest scale component applies.
    float Radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    ScaledShape Scaled(const Vector3& scale) const override;

private:
    Vector3 _center{0.0f};
    float _radius = 0.5f;
};

class CapsuleCollider final : public Collider
{
public:
    CapsuleCollider() : Collider(ColliderShape::Capsule) {}
    CapsuleCollider(const CapsuleCollider&) = default;

    const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& center);
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    /// Whole length along the axis, caps included.
    float Height() const { return _height; }
    void SetHeight(float height);
    /// 0 = x, 1 = y, 2 = z.
    int Direction() const { return _direction; }
    void SetDirection(int axis);

protected:
    ScaledShape Scaled(const Vector3& scale) const override;

private:
    Vector3 _center{0.0f};
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

} // namespace engine
