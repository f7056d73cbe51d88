// A rigid body moves its scene object under gravity, forces and contacts. Its colliders are the
// ones on its object and on descendants that have no nearer body. Forces accumulate and land at
// the next physics step, so a velocity read right after AddForce is still the old one; velocity
// writes are immediate. Writing the object's transform teleports the body at the next step.
// A kinematic body ignores forces and gravity and moves only when told (MovePosition, transform).
#pragma once

#include "engine/core/component.h"
#include "engine/physics/physics_types.h"

namespace engine {

namespace detail {
struct SimObject;
class BulletWorld;
} // namespace detail

/// Rotation axes (world axes) that contacts and forces may not turn the body about.
struct FrozenAxes
{
    bool m_x = false;
    bool m_y = false;
    bool m_z = false;
    bool operator==(const FrozenAxes&) const = default;
};

class Rigidbody final : public Component
{
public:
    static constexpr float kDefaultMaxAngularVelocity = 7.0f;

    Rigidbody() = default;
    /// Copies the settings only (not the motion); the copy joins the simulation when enabled.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    /// kg, above 0.
    float Mass() const { return _mass; }
    void SetMass(float mass);
    /// Linear drag per second (0 = none).
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool IsKinematic() const { return _kinematic; }
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    /// rad/s; the spin is cut down to it after every step.
    float MaxAngularVelocity() const { return _maxAngularVelocity; }
    void SetMaxAngularVelocity(float radiansPerSecond);
    const FrozenAxes& FrozenRotation() const { return _frozenRotation; }
    void SetFrozenRotation(const FrozenAxes& axes);
    /// Swept collision tests for fast bodies (the ball), so they cannot pass through thin walls.
    bool ContinuousCollision() const { return _continuous; }
    void SetContinuousCollision(bool continuous);
    /// A body that may not sleep is simulated every step even at rest.
    bool SleepingAllowed() const { return _sleepingAllowed; }
    void SetSleepingAllowed(bool allowed);

    /// m/s, world space.
    Vector3 Velocity() const;
    /// Replaces the velocity at once and wakes the body; no effect on the motion of a kinematic one.
    void SetVelocity(const Vector3& velocity);
    /// rad/s, world space.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);
    bool IsSleeping() const;
    void WakeUp();
    bool IsInSimulation() const { return _sim != nullptr; }

    /// Pose of the body after the last step (the transform may have been written since).
    Vector3 Position() const;
    Quaternion Rotation() const;

    /// Accumulates a velocity change for the next step (see ForceMode); nothing while kinematic or
    /// out of the simulation. A non-zero force wakes the body.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// A push away from centre, falling off linearly to nothing at radius (radius 0: no fall-off),
    /// measured to the body's centre of mass; upwards lowers the centre to lift the body.
    void AddExplosionForce(float force, const Vector3& centre, float radius, float upwards = 0.0f,
                           ForceMode mode = ForceMode::Force);
    /// Kinematic: moves there during the next step, pushing what is in the way. Otherwise a
    /// teleport at the next step.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void DescribeState(StateWriter& out) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::BulletWorld;

    void SettingsChanged();

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _kinematic = false;
    bool _useGravity = true;
    float _maxAngularVelocity = kDefaultMaxAngularVelocity;
    FrozenAxes _frozenRotation;
    bool _continuous = false;
    bool _sleepingAllowed = true;

    /// Motion kept while out of the simulation, handed to the body when it joins.
    Vector3 _velocity{0.0f};
    Vector3 _angularVelocity{0.0f};
    /// Velocity changes waiting for the next step.
    Vector3 _pendingLinear{0.0f};
    Vector3 _pendingAngular{0.0f};
    bool _hasPendingMove = false;
    Vector3 _movePosition{0.0f};
    bool _hasPendingTurn = false;
    Quaternion _moveRotation{1.0f, 0.0f, 0.0f, 0.0f};

    detail::SimObject* _sim = nullptr;
    /// The simulation object kept by the world while this body is away from it.
    detail::SimObject* _away = nullptr;
};

} // namespace engine
