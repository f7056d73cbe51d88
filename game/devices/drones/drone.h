// Drone: hovers between stations (empty transforms in the air). While the player is the Trigger or
// the Super it takes off to its first station and answers the push buttons' commands, picked out
// by station identity: MOVE to another station, GET a bomb from a pick-up point and come back, DROP
// the bomb it carries. For any other character a drone waiting on a station lands below it.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/math/math_types.h"
#include "engine/physics/physics_types.h"
#include "game/player/player_state.h"

#include <cstdint>

namespace engine {
class Animator;
class AudioSource;
class Transform;
} // namespace engine

namespace Gribo {

class DroneBomb;

class Drone final : public engine::Behaviour
{
public:
    enum class State : int32_t
    {
        Idle = 0,
        Enabling = 1,
        OnStation = 2,
        Moving = 3,
        Get = 4,
        Drop = 5,
        Disabling = 6,
    };
    enum class HelixState : int32_t
    {
        Idle = 0,
        Active = 1,
    };
    /// No step enters Reposition; in it the fetch step does nothing.
    enum class ActionState : int32_t
    {
        Get = 0,
        Do = 1,
        Return = 2,
        Reposition = 3,
    };
    enum class AudioState : int32_t
    {
        Idle = 0,
        On = 1,
        Off = 2,
    };

    /// What the scene sets up.
    struct Settings
    {
        PlayerState::State m_playerState = PlayerState::State::Tutorial;
        State m_state = State::Idle;
        engine::Ref<engine::Animator> m_animator;
        engine::Ref<engine::Animator> m_clampsAnimator;
        engine::Ref<engine::Transform> m_helixTransform;
        float m_helixSpeedIdle = 0.0f;    ///< degrees per second
        float m_helixSpeedActive = 0.0f;  ///< degrees per second
        float m_helixAcceleration = 0.0f; ///< degrees per second, per second
        /// The station reached on take-off.
        engine::Ref<engine::Transform> m_currentStation;
        float m_smoothTime = 0.0f; ///< seconds, take-off and landing
        float m_maxSpeed = 0.0f;   ///< units per second, take-off and landing
        float m_minDistance = 0.0f;
        engine::LayerMask m_layer;
        float m_groundOffsetY = 0.0f;
        float m_turnSpeedMax = 0.0f;
        float m_movingSpeedMax = 0.0f;  ///< units per second
        float m_constantAccel = 0.0f;   ///< units per second squared
        float m_rotationXReinit = 0.0f; ///< degrees
        engine::Ref<engine::Transform> m_objectGrabbedParent;
        /// Playing in a loop from the start; only its volume and pitch change.
        engine::Ref<engine::AudioSource> m_audioSourceEngine;
        float m_engineVolumeMax = 0.0f;
        float m_engineVolumeSpeed = 0.0f; ///< per second
        float m_enginePitchMax = 0.0f;
        float m_enginePitchSpeed = 0.0f; ///< per second
    };

    /// (destination station, station where the command applies).
    static engine::Event<void(engine::Transform*, engine::Transform*)> m_onButtonPressedMOVE;
    /// (station, pick-up station, bomb).
    static engine::Event<void(engine::Transform*, engine::Transform*, DroneBomb*)> m_onButtonPressedGET;
    /// (station).
    static engine::Event<void(engine::Transform*)> m_onButtonPressedDROP;

    explicit Drone(const Settings& settings);
    Drone(const Drone& other) = default;

    State p_state() const { return _state; }
    ActionState p_actionState() const { return _actionState; }
    bool p_hasGrabbedObject() const { return _hasGrabbedObject; }
    engine::Transform* p_currentStation() const { return _currentStation.Get(); }
    float p_helixSpeed() const { return _helixSpeed; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void StateStep(float dt);
    void FetchStep(float dt);
    void Levelling(float dt);
    void RotorStep(float dt);
    void HumStep(float dt);
    void SmoothMove(const engine::Vector3& target, float dt);
    void TurnTowards(const engine::Vector3& direction, float dt);
    void Steer(float dt);
    float DistanceToStation() const;
    bool ClampsFinished(const char* stateName) const;
    void ClampsNext();

    void WhenPlayerChange(PlayerState::State state);
    void WhenButtonMovePressed(engine::Transform* destination, engine::Transform* myStation);
    void WhenButtonActionPressed(engine::Transform* station, engine::Transform* pickUp, DroneBomb* bomb);
    void WhenButtonDropPressed(engine::Transform* station);

    PlayerState::State _playerState;
    State _state;
    ActionState _actionState = ActionState::Get;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Animator> _clampsAnimator;
    engine::Ref<engine::Transform> _helixTransform;
    float _helixSpeedIdle;
    float _helixSpeedActive;
    float _helixSpeed = 0.0f;
    float _helixAcceleration;
    HelixState _helixState = HelixState::Idle;
    engine::Ref<engine::Transform> _currentStation;
    engine::Vector3 _velocity{0.0f};
    float _smoothTime;
    float _maxSpeed;
    float _minDistance;
    engine::Vector3 _onGroundPosition{0.0f};
    engine::LayerMask _layer;
    engine::RaycastHit _hitInfo;
    float _groundOffsetY;
    float _turnSpeedMax;
    float _turnSpeed = 0.0f;
    float _movingSpeedMax;
    float _movingSpeed = 0.0f;
    float _constantAccel;
    float _distanceToStartDecreasing = 0.0f;
    float _rotationXReinit;
    engine::Ref<engine::Transform> _stationToReturn;
    engine::Ref<engine::Transform> _objectGrabbedParent;
    bool _hasGrabbedObject = false;
    engine::Ref<DroneBomb> _bomb;
    engine::Ref<engine::AudioSource> _audioSourceEngine;
    float _engineVolumeMax;
    float _engineVolumeSpeed;
    AudioState _audioState = AudioState::Idle;
    float _enginePitchMax;
    float _enginePitchSpeed;

    engine::Subscription _stateChange;
    engine::Subscription _move;
    engine::Subscription _get;
    engine::Subscription _drop;
};

} // namespace Gribo
