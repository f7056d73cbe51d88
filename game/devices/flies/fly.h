// Fly: a flying creature on its own rigid body. It wanders around its home point; once it sees the
// player (inside its detection sphere, within its vision cone, with a clear line of sight) it chases
// the ball, gives up when its sight stays blocked and flies home, steering around obstacles with
// fans of probing rays. Touched while chasing or returning, the Hammer and the Super smash it; any
// other character is sent back to its respawn point and the fly turns home a moment later.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/random.h"
#include "engine/math/math_types.h"
#include "engine/physics/physics_types.h"
#include "game/player/player_state.h"

#include <array>
#include <vector>

namespace engine {
class AudioSource;
class Collider;
class Rigidbody;
class SceneObject;
class Transform;
} // namespace engine

namespace Gribo {

class FlyHovering;

class Fly final : public engine::Behaviour
{
public:
    enum class State : int32_t
    {
        Wandering = 0,
        Chasing = 1,
        Returning = 2,
        Destroyed = 3,
    };
    /// The axis a steering fan is spread about.
    enum class Axis : int32_t
    {
        X = 0,
        Y = 1,
        Z = 2,
    };

    /// Game seconds between touching a player who cannot smash it and turning home.
    static constexpr float kReturnDelaySeconds = 0.11f;

    /// What the scene sets up.
    struct Settings
    {
        engine::Ref<engine::Rigidbody> m_rb;
        /// Obstacles for the chase ray and every steering ray.
        engine::LayerMask m_layerMask = engine::LayerMask::All();
        State m_state = State::Wandering;
        engine::Ref<engine::Transform> m_wanderingPoint;
        /// Radius of the wandering sphere, and the arrival radius when returning.
        float m_range = 1.0f;
        /// Turning sluggishness: the turn's smooth time is frame time times this.
        float m_rotationSpeed = 20.0f;
        /// Forward velocity change per frame.
        float m_translationSpeed = 0.05f;
        /// Detection radius, also the vision ray's length.
        float m_detectorSphereRadius = 3.0f;
        /// The player collider's layers.
        engine::LayerMask m_detectorLayer = engine::LayerMask::All();
        /// Half-angle of the vision cone, degrees.
        float m_visionAngle = 60.0f;
        /// Seconds of blocked sight before a chase is given up.
        float m_timerStuckDelay = 1.5f;
        int m_steeringRays = 4;
        float m_steeringPointDistance = 3.0f;
        /// Degrees between neighbouring rays of a fan.
        float m_steeringAngleRadius = 60.0f;
        PlayerState::State m_currentPlayerState = PlayerState::State::Tutorial;
        /// The large collider, off once smashed.
        engine::Ref<engine::SceneObject> m_megaColliderObject;
        engine::Ref<FlyHovering> m_flyHovering;
        engine::Ref<engine::SceneObject> m_graphicsObject;
        /// Made kinematic and gravity-free when smashed.
        engine::Ref<engine::Rigidbody> m_parentRigidbody;
        engine::Ref<engine::Transform> m_wingRight;
        engine::Ref<engine::Transform> m_wingLeft;
        engine::Ref<engine::Transform> m_wingRightDestroyed;
        engine::Ref<engine::Transform> m_wingLeftDestroyed;
        /// The broken fly, inactive until smashed.
        engine::Ref<engine::SceneObject> m_destroyedObject;
        std::vector<engine::Ref<engine::Rigidbody>> m_destroyedPartsRigidbody;
        float m_destructionForce = 150.0f;
        engine::Ref<engine::AudioSource> m_audioSource;
        /// Seeds the fly's own random draws, so its flight does not depend on what drew before it.
        uint32_t m_randomSeed = 1;
    };

    Fly() = default;
    explicit Fly(Settings settings);
    Fly(const Fly& other);

    /// A direction away from obstacles, from a fan of rays about the fly's right (X) or up (Y) axis.
    engine::Vector3 SteeringRays(Axis axis);
    /// Called by name, kReturnDelaySeconds after touching a player who cannot smash it.
    void SetMeReturningAfterTime();

    State p_state() const { return _state; }
    const engine::Vector3& p_targetPoint() const { return _targetPoint; }
    float p_timer() const { return _timer; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnContactBegin(const engine::Collision& collision) override;
    void OnContactEnd(const engine::Collision& collision) override;

private:
    void PickWanderingTarget();
    void PushForward();
    void Turn();
    void Detect();
    void ChaseRay();
    void Arrival();
    void Steering();
    void Smash(const engine::Vector3& centre);
    bool CastRay(const engine::Vector3& origin, const engine::Vector3& direction, float length,
                 engine::LayerMask mask, engine::RaycastHit& hit) const;
    engine::Vector3 Position() const;

    Settings _settings;
    State _state = State::Wandering;
    engine::Vector3 _targetPoint{0.0f};
    engine::Vector3 _currentSmoothVelocity{0.0f};
    std::array<engine::Collider*, 1> _playerArray{};
    engine::Ref<engine::Collider> _playerCollider;
    engine::Ref<engine::Transform> _playerColliderTransform;
    engine::RaycastHit _raycastHit;
    engine::RaycastHit _raycastHitSteering;
    float _timer = 0.0f;
    PlayerState::State _currentPlayerState = PlayerState::State::Tutorial;
    engine::Random _random;
    engine::Subscription _stateChange;
};

} // namespace Gribo
