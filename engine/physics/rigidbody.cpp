/*
 * Holds a body's settings and gives access to its simulated counterpart, _sim, which may be null.
 * SettingsChanged tells the world about new settings when there is a body. Velocities are read
 * from and written to the Bullet body directly, and the fields answer when there is none. Forces
 * and move targets are not applied at once: they wait in pending fields, and OnDisable drops them.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/state_writer.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/physics_service.h"

#include <cmath>

namespace engine {
namespace {

// Null when the engine has no PhysicsService; OnEnable then does nothing.
detail::BulletWorld* WorldOf(const Component& component)
{
    auto* physics = component.GetEngine().GetService<PhysicsService>();
    return physics != nullptr ? &physics->World() : nullptr;
}

bool IsFinite(const Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

// Copies settings only: the copy takes over neither the original's simulated body nor its
// velocities and pending motion.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other), _mass(other._mass), _drag(other._drag), _angularDrag(other._angularDrag),
      _kinematic(other._kinematic), _useGravity(other._useGravity),
      _maxAngularVelocity(other._maxAngularVelocity), _frozenRotation(other._frozenRotation),
      _continuous(other._continuous), _sleepingAllowed(other._sleepingAllowed)
{}

Rigidbody::~Rigidbody()
{
    if (_sim != nullptr || _away != nullptr)
    {
        if (detail::BulletWorld* world = WorldOf(*this))
        {
            world->ForgetBody(*this);
        }
    }
}

void Rigidbody::OnEnable()
{
    if (detail::BulletWorld* world = WorldOf(*this))
    {
        world->AddBody(*this);
    }
}

void Rigidbody::OnDisable()
{
    // Without this, forces and targets from before would still be waiting after the next enable.
    _pendingLinear = Vector3(0.0f);
    _pendingAngular = Vector3(0.0f);
    _hasPendingMove = false;
    _hasPendingTurn = false;
    if (_sim != nullptr)
    {
        WorldOf(*this)->RemoveBody(*this);
    }
}

void Rigidbody::SettingsChanged()
{
    if (_sim != nullptr)
    {
        WorldOf(*this)->BodyChanged(*this);
    }
}

void Rigidbody::SetMass(float mass)
{
    // The negated test also refuses NaN, for which mass > 0 is false. AddForce divides by _mass,
    // so it has to stay above 0.
    if (!(mass > 0.0f) || !std::isfinite(mass))
    {
        LogError("physics", GetObject().Name(), "mass %g refused: it must be above 0; it stays %g", mass,
                 _mass);
        return;
    }
    _mass = mass;
    SettingsChanged();
}

void Rigidbody::SetDrag(float drag)
{
    // With 0 as its first argument, std::max also turns NaN into 0.
    _drag = std::max(0.0f, drag);
    SettingsChanged();
}

void Rigidbody::SetAngularDrag(float drag)
{
    _angularDrag = std::max(0.0f, drag);
    SettingsChanged();
}

void Rigidbody::SetKinematic(bool kinematic)
{
    if (kinematic != _kinematic)
    {
        _kinematic = kinematic;
        SettingsChanged();
    }
}

void Rigidbody::SetUseGravity(bool useGravity)
{
    if (useGravity != _useGravity)
    {
        _useGravity = useGravity;
        SettingsChanged();
    }
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond)
{
    _maxAngularVelocity = std::max(0.0f, radiansPerSecond);
}

void Rigidbody::SetFrozenRotation(const FrozenAxes& axes)
{
    _frozenRotation = axes;
    SettingsChanged();
}

void Rigidbody::SetContinuousCollision(bool continuous)
{
    _continuous = continuous;
    SettingsChanged();
}

void Rigidbody::SetSleepingAllowed(bool allowed)
{
    _sleepingAllowed = allowed;
    SettingsChanged();
}

Vector3 Rigidbody::Velocity() const
{
    return _sim != nullptr ? detail::FromBt(_sim->Rigid()->getLinearVelocity()) : _velocity;
}

void Rigidbody::SetVelocity(const Vector3& velocity)
{
    if (!IsFinite(velocity))
    {
        LogError("physics", GetObject().Name(), "refused a non-finite velocity");
        return;
    }
    _velocity = velocity;
    if (_sim != nullptr)
    {
        _sim->Rigid()->setLinearVelocity(detail::ToBt(velocity));
        // Bullet does not move a sleeping body, so the new velocity would have no effect until
        // something else woke it.
        _sim->Rigid()->activate(true);
    }
}

Vector3 Rigidbody::AngularVelocity() const
{
    return _sim != nullptr ? detail::FromBt(_sim->Rigid()->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity)
{
    if (!IsFinite(velocity))
    {
        LogError("physics", GetObject().Name(), "refused a non-finite angular velocity");
        return;
    }
    _angularVelocity = velocity;
    if (_sim != nullptr)
    {
        _sim->Rigid()->setAngularVelocity(detail::ToBt(velocity));
        _sim->Rigid()->activate(true);
    }
}

bool Rigidbody::IsSleeping() const
{
    // A body that is only about to sleep still counts as awake; without a simulated body the
    // answer is false.
    return _sim != nullptr && _sim->Rigid()->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp()
{
    if (_sim != nullptr)
    {
        _sim->Rigid()->activate(true);
    }
}

Vector3 Rigidbody::Position() const
{
    // The Bullet pose counts only while the body is in the world; otherwise the transform answers.
    return _sim != nullptr && _sim->inWorld ? detail::FromBt(_sim->Rigid()->getWorldTransform().getOrigin())
                                            : GetTransform().Position();
}

Quaternion Rigidbody::Rotation() const
{
    return _sim != nullptr && _sim->inWorld ? detail::FromBt(_sim->Rigid()->getWorldTransform().getRotation())
                                            : GetTransform().Rotation();
}

// Sums velocity changes, so several calls before a step combine, each using the mass and step
// length at the time of the call. With a vector of length 10, mass 2 and a 0.02 s step, Force adds
// 0.1 m/s, Impulse 5, VelocityChange 10 and Acceleration 0.2.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode)
{
    if (_sim == nullptr || _kinematic)
    {
        return;
    }
    if (!IsFinite(force))
    {
        LogError("physics", GetObject().Name(), "refused a non-finite force");
        return;
    }
    const float dt = GetTime().FixedDeltaTime();
    switch (mode)
    {
    case ForceMode::Force:
        _pendingLinear += force * (dt / _mass);
        break;
    case ForceMode::Impulse:
        _pendingLinear += force / _mass;
        break;
    case ForceMode::VelocityChange:
        _pendingLinear += force;
        break;
    case ForceMode::Acceleration:
        _pendingLinear += force * dt;
        break;
    }
    // A zero force leaves a sleeping body asleep, so calling this every step with nothing to add
    // does not keep it awake.
    if (force != Vector3(0.0f))
    {
        _sim->Rigid()->activate(true);
    }
}

void Rigidbody::AddExplosionForce(float force, const Vector3& centre, float radius, float upwards,
                                  ForceMode mode)
{
    if (_sim == nullptr || _kinematic)
    {
        return;
    }
    const Vector3 position = Position();
    const float distance = glm::length(position - centre);
    if (radius > 0.0f && distance > radius)
    {
        return;
    }
    // Fades linearly to zero at the radius: force 10, radius 6 and a distance of 3 give 5. A
    // radius of 0 or less means full strength at any distance.
    const float strength = radius > 0.0f ? force * (1.0f - distance / radius) : force;
    // Lowering the centre tilts the direction but leaves the falloff alone. A body 3 along x from
    // the centre, with upwards 4, gets (3, 4, 0) of length 5, so a strength of 5 pushes with (3,
    // 4, 0).
    const Vector3 away = position - (centre - Vector3(0.0f, upwards, 0.0f));
    const float length = glm::length(away);
    // At the lowered centre itself there is no direction to push in, and the division would fail.
    if (length > 1e-6f)
    {
        AddForce(away * (strength / length), mode);
    }
}

void Rigidbody::MovePosition(const Vector3& position)
{
    if (_sim != nullptr && IsFinite(position))
    {
        // Only the target is recorded, so a later call replaces an earlier one that is still
        // pending.
        _hasPendingMove = true;
        _movePosition = position;
    }
}

void Rigidbody::MoveRotation(const Quaternion& rotation)
{
    if (_sim != nullptr && std::isfinite(rotation.x) && std::isfinite(rotation.y) &&
        std::isfinite(rotation.z) && std::isfinite(rotation.w))
    {
        _hasPendingTurn = true;
        // Input of any length will do: glm scales it to unit length and turns a zero quaternion
        // into the identity.
        _moveRotation = glm::normalize(rotation);
    }
}

void Rigidbody::DescribeState(StateWriter& out) const
{
    // The accessors give the live body's values, or the stored velocities when there is no body.
    out.Field("velocity", Velocity());
    out.Field("angularVelocity", AngularVelocity());
    out.Field("kinematic", _kinematic);
    out.Field("sleeping", IsSleeping());
}

} // namespace engine
