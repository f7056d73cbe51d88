/*
 * Flies a drone with two nested state machines: the outer one takes off, waits, travels, drops and
 * lands, and its Get state hands over to an inner one that fetches a bomb. Commands arrive through
 * static events that reach the subscribed drones, and only a drone waiting on the named station
 * obeys. Take-off and landing glide straight to a point, while travel turns the drone and
 * accelerates it along its own forward axis. _currentStation is the target of take-off and travel
 * alike, so changing it redirects the flight.
 */
#include "game/devices/drones/drone.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/rotation.h"
#include "engine/math/scalar.h"
#include "engine/math/smooth_damp.h"
#include "engine/physics/physics_service.h"
#include "game/devices/drones/drone_bomb.h"

#include <cmath>

namespace Gribo {
namespace {

// How far below itself the drone looks for ground when it starts to land.
constexpr float kGroundRayLength = 100.0f;
/// The turn rate's ramp, per second.
constexpr float kTurnRamp = 2.0f;

// Idle takes off when this holds and OnStation lands when it fails, so sharing one test keeps the
// two from disagreeing.
bool Commands(PlayerState::State state)
{
    return state == PlayerState::State::Trigger || state == PlayerState::State::Super;
}

} // namespace

engine::Event<void(engine::Transform*, engine::Transform*)> Drone::m_onButtonPressedMOVE;
engine::Event<void(engine::Transform*, engine::Transform*, DroneBomb*)> Drone::m_onButtonPressedGET;
engine::Event<void(engine::Transform*)> Drone::m_onButtonPressedDROP;

Drone::Drone(const Settings& s)
    : _playerState(s.m_playerState), _state(s.m_state), _animator(s.m_animator),
      _clampsAnimator(s.m_clampsAnimator), _helixTransform(s.m_helixTransform),
      _helixSpeedIdle(s.m_helixSpeedIdle), _helixSpeedActive(s.m_helixSpeedActive),
      _helixAcceleration(s.m_helixAcceleration), _currentStation(s.m_currentStation),
      _smoothTime(s.m_smoothTime), _maxSpeed(s.m_maxSpeed), _minDistance(s.m_minDistance), _layer(s.m_layer),
      _groundOffsetY(s.m_groundOffsetY), _turnSpeedMax(s.m_turnSpeedMax), _movingSpeedMax(s.m_movingSpeedMax),
      _constantAccel(s.m_constantAccel), _rotationXReinit(s.m_rotationXReinit),
      _objectGrabbedParent(s.m_objectGrabbedParent), _audioSourceEngine(s.m_audioSourceEngine),
      _engineVolumeMax(s.m_engineVolumeMax), _engineVolumeSpeed(s.m_engineVolumeSpeed),
      _enginePitchMax(s.m_enginePitchMax), _enginePitchSpeed(s.m_enginePitchSpeed)
{}

void Drone::Awake()
{
    // Needed because RotorStep only slows the rotor down while idle: starting from 0, it would not
    // climb to a positive idle speed.
    _helixSpeed = _helixSpeedIdle;
}

void Drone::OnEnable()
{
    // While disabled the drone hears neither commands nor player changes, and keeps the last
    // character it was told of.
    _stateChange = PlayerState::m_onStateChange.Subscribe(this, &Drone::WhenPlayerChange);
    _move = m_onButtonPressedMOVE.Subscribe(this, &Drone::WhenButtonMovePressed);
    _get = m_onButtonPressedGET.Subscribe(this, &Drone::WhenButtonActionPressed);
    _drop = m_onButtonPressedDROP.Subscribe(this, &Drone::WhenButtonDropPressed);
}

void Drone::OnDisable()
{
    _stateChange.Reset();
    _move.Reset();
    _get.Reset();
    _drop.Reset();
}

void Drone::Update()
{
    const float dt = GetTime().DeltaTime();
    // The state step goes first so that levelling, rotor and hum work from the state chosen in
    // this frame.
    StateStep(dt);
    Levelling(dt);
    RotorStep(dt);
    HumStep(dt);
}

void Drone::StateStep(float dt)
{
    switch (_state)
    {
    case State::Idle:
        if (Commands(_playerState))
        {
            // These two only state what is wanted; HumStep and RotorStep bring the sound and the
            // rotor there over the next frames.
            _audioState = AudioState::On;
            _helixState = HelixState::Active;
            _state = State::Enabling;
            if (engine::Animator* body = _animator.Get())
            {
                body->SetTrigger("Next");
            }
        }
        break;
    case State::Enabling:
        if (_currentStation)
        {
            SmoothMove(_currentStation->Position(), dt);
        }
        if (DistanceToStation() < _minDistance)
        {
            _state = State::OnStation;
        }
        break;
    case State::OnStation:
        // In flight the player's character is not looked at, so a change during a move or a fetch
        // takes effect once the drone is on a station again.
        if (!Commands(_playerState))
        {
            auto* physics = GetEngine().GetService<engine::PhysicsService>();
            if (physics != nullptr &&
                physics->Raycast(GetTransform().Position(), engine::Vector3(0.0f, -1.0f, 0.0f), _hitInfo,
                                 kGroundRayLength, _layer, engine::QueryTriggerInteraction::Ignore))
            {
                // Worked out once, as the landing starts. Ground hit at y = 2 with an offset of
                // 0.5 gives a landing height of 2.5.
                _onGroundPosition = _hitInfo.m_point + engine::Vector3(0.0f, _groundOffsetY, 0.0f);
            }
            _audioState = AudioState::Off;
            _helixState = HelixState::Idle;
            if (engine::Animator* body = _animator.Get())
            {
                body->SetTrigger("Next");
            }
            _state = State::Disabling;
        }
        break;
    case State::Moving:
        Steer(dt);
        if (DistanceToStation() < _minDistance)
        {
            _state = State::OnStation;
        }
        break;
    case State::Get:
        FetchStep(dt);
        break;
    case State::Drop:
        // The clamps must finish their Coming state before the next trigger; until then the drone
        // holds its place and takes no command.
        if (ClampsFinished("Coming"))
        {
            ClampsNext();
            _state = State::OnStation;
        }
        break;
    case State::Disabling:
        // A landing runs to its end even if the player can command drones again meanwhile; Idle
        // then takes off, back to the last _currentStation.
        SmoothMove(_onGroundPosition, dt);
        if (glm::distance(_onGroundPosition, GetTransform().Position()) < _minDistance)
        {
            _state = State::Idle;
        }
        break;
    }
}

// Runs the fetch inside State::Get: fly to the pick-up point, attach the bomb, wait for the
// clamps, fly back. _state stays Get throughout, so new commands are refused until the return is
// complete.
void Drone::FetchStep(float dt)
{
    switch (_actionState)
    {
    case ActionState::Get:
        Steer(dt);
        if (DistanceToStation() < _minDistance)
        {
            // Both speeds are cleared so that the flight back starts from rest.
            _movingSpeed = 0.0f;
            _turnSpeed = 0.0f;
            ClampsNext();
            if (DroneBomb* bomb = _bomb.Get())
            {
                if (engine::Transform* carried = bomb->m_objetToGrab.p_tr.Get())
                {
                    carried->SetParent(_objectGrabbedParent.Get(), true);
                    // Must follow SetParent: the zero is relative to the new parent and puts the
                    // bomb exactly on the carrying point.
                    carried->SetLocalPosition(engine::Vector3(0.0f));
                }
                // Shown before its sound: an inactive source does not play.
                if (engine::SceneObject* object = bomb->m_objetToGrab.p_go.Get())
                {
                    object->SetActive(true);
                }
                bomb->PlaySoundGet();
            }
            // Refuses further GET commands until a DROP clears it.
            _hasGrabbedObject = true;
            _actionState = ActionState::Do;
        }
        break;
    case ActionState::Do:
        // The drone hovers at the pick-up point until the clamps are back in their Idle state, and
        // only then is the target switched to the station it came from.
        if (const engine::Animator* clamps = _clampsAnimator.Get();
            clamps != nullptr &&
            clamps->GetCurrentStateInfo(0).m_shortNameHash == engine::StringToHash("Idle"))
        {
            _currentStation = _stationToReturn;
            _actionState = ActionState::Return;
        }
        break;
    case ActionState::Return:
        Steer(dt);
        if (DistanceToStation() < _minDistance)
        {
            _movingSpeed = 0.0f;
            _state = State::OnStation;
        }
        break;
    case ActionState::Reposition:
        break;
    }
}

// Turns the drone level while keeping its heading. Get is left out because there Steer alone sets
// the attitude, tilting the drone towards its target.
void Drone::Levelling(float dt)
{
    if (_state != State::Enabling && _state != State::OnStation && _state != State::Moving &&
        _state != State::Disabling)
    {
        return;
    }
    if (std::fabs(GetTransform().LocalEulerAngles().x) <= _rotationXReinit)
    {
        engine::Vector3 forward = GetTransform().Forward();
        // Dropping y removes the pitch but not the heading: a forward of (0, 0.6, 0.8) becomes (0,
        // 0, 0.8).
        forward.y = 0.0f;
        TurnTowards(forward, dt);
    }
}

void Drone::RotorStep(float dt)
{
    // The speed is not clamped, so it can pass its goal by up to one frame's step. From 100 to 400
    // degrees per second at an acceleration of 150 takes about 2 seconds.
    if (_helixState == HelixState::Idle && _helixSpeed > _helixSpeedIdle)
    {
        _helixSpeed -= _helixAcceleration * dt;
    }
    else if (_helixState == HelixState::Active && _helixSpeed < _helixSpeedActive)
    {
        _helixSpeed += _helixAcceleration * dt;
    }
    if (engine::Transform* helix = _helixTransform.Get())
    {
        helix->Rotate(engine::Vector3(0.0f, _helixSpeed * dt, 0.0f));
    }
}

void Drone::HumStep(float dt)
{
    engine::AudioSource* hum = _audioSourceEngine.Get();
    if (hum == nullptr)
    {
        return;
    }
    if (_audioState == AudioState::On)
    {
        if (hum->Volume() < _engineVolumeMax)
        {
            hum->SetVolume(hum->Volume() + _engineVolumeSpeed * dt);
        }
        if (hum->Pitch() < _enginePitchMax)
        {
            hum->SetPitch(hum->Pitch() + _enginePitchSpeed * dt);
        }
        // Volume and pitch climb at their own rates, and the slower one decides when the ramp
        // ends. Both are then set to their exact maximum, removing any overshoot of the last step.
        if (hum->Volume() >= _engineVolumeMax && hum->Pitch() >= _enginePitchMax)
        {
            hum->SetPitch(_enginePitchMax);
            hum->SetVolume(_engineVolumeMax);
            _audioState = AudioState::Idle;
        }
    }
    else if (_audioState == AudioState::Off)
    {
        if (hum->Volume() > 0.0f)
        {
            hum->SetVolume(hum->Volume() - _engineVolumeSpeed * dt);
        }
        if (hum->Pitch() > 0.0f)
        {
            hum->SetPitch(hum->Pitch() - _enginePitchSpeed * dt);
        }
        if (engine::Approximately(hum->Volume(), 0.0f) && engine::Approximately(hum->Pitch(), 0.0f))
        {
            hum->SetPitch(0.0f);
            hum->SetVolume(0.0f);
            _audioState = AudioState::Idle;
        }
    }
}

// _velocity has to survive between frames: SmoothDamp reads it and writes it back to ease in and
// out.
void Drone::SmoothMove(const engine::Vector3& target, float dt)
{
    engine::Transform& tr = GetTransform();
    tr.SetPosition(engine::SmoothDamp(tr.Position(), target, _velocity, _smoothTime, _maxSpeed, dt));
}

// The product of turn speed and dt is the share of the remaining angle turned in this frame: at
// 1.5 and 0.02 s it is 3 percent, so 2.7 of 90 degrees. The turn therefore slows as it nears its
// direction.
void Drone::TurnTowards(const engine::Vector3& direction, float dt)
{
    if (_turnSpeed < _turnSpeedMax)
    {
        _turnSpeed += kTurnRamp * dt;
    }
    engine::Transform& tr = GetTransform();
    tr.SetRotation(engine::Slerp(tr.Rotation(), engine::LookRotation(direction), _turnSpeed * dt));
}

void Drone::Steer(float dt)
{
    if (!_currentStation)
    {
        return;
    }
    engine::Transform& tr = GetTransform();
    TurnTowards(_currentStation->Position() - tr.Position(), dt);
    // Braking distance v * v / (2 * a): at speed 4 and acceleration 2 it is 16 / 4 = 4 units, so
    // the drone speeds up while farther away than that and slows down once within it.
    _distanceToStartDecreasing = _movingSpeed * _movingSpeed / (2.0f * _constantAccel);
    if (DistanceToStation() > _distanceToStartDecreasing)
    {
        if (_movingSpeed < _movingSpeedMax)
        {
            _movingSpeed += _constantAccel * dt;
        }
    }
    else if (_movingSpeed > 0.0f)
    {
        _movingSpeed -= _constantAccel * dt;
    }
    // Movement follows the nose, not the straight line to the station, so the drone flies a curve
    // while it is still turning.
    tr.SetPosition(tr.Position() + tr.Forward() * (_movingSpeed * dt));
}

float Drone::DistanceToStation() const
{
    const engine::Transform* station = _currentStation.Get();
    // Without a station the distance is 0, which counts as arrived for any positive _minDistance.
    return station != nullptr ? glm::distance(station->Position(), GetTransform().Position()) : 0.0f;
}

bool Drone::ClampsFinished(const char* stateName) const
{
    const engine::Animator* clamps = _clampsAnimator.Get();
    if (clamps == nullptr)
    {
        // Without clamps there is nothing to wait for.
        return true;
    }
    const engine::AnimatorStateInfo info = clamps->GetCurrentStateInfo(0);
    // A normalized time of 1 means the clip has played through once. The name test keeps another
    // finished state from being taken for the awaited one.
    return info.m_normalizedTime >= 1.0f && !clamps->IsInTransition(0) &&
           info.m_shortNameHash == engine::StringToHash(stateName);
}

// What this trigger does depends on the clamps' present state, so the calls must stay in step with
// their animator. GET and DROP send two each: one as the command is accepted, one at the pick-up
// or after Coming.
void Drone::ClampsNext()
{
    if (engine::Animator* clamps = _clampsAnimator.Get())
    {
        clamps->SetTrigger("Next");
    }
}

void Drone::WhenPlayerChange(PlayerState::State state)
{
    // Only recorded here; StateStep acts on it in Idle or OnStation.
    _playerState = state;
}

void Drone::WhenButtonMovePressed(engine::Transform* destination, engine::Transform* myStation)
{
    // Stations are compared by pointer. A command that does not fit is dropped, not queued, so it
    // has to be given again later.
    if (_state != State::OnStation || _currentStation.Get() != myStation)
    {
        return;
    }
    _currentStation = destination;
    _movingSpeed = 0.0f;
    _turnSpeed = 0.0f;
    _state = State::Moving;
}

void Drone::WhenButtonActionPressed(engine::Transform* station, engine::Transform* pickUp, DroneBomb* bomb)
{
    if (_hasGrabbedObject || _state != State::OnStation || _currentStation.Get() != station)
    {
        return;
    }
    // The pick-up point stands in as the current station, so Steer and DistanceToStation serve the
    // fetch unchanged; the real station is kept for the way back.
    _currentStation = pickUp;
    _stationToReturn = station;
    _actionState = ActionState::Get;
    ClampsNext();
    _bomb = bomb;
    _state = State::Get;
}

void Drone::WhenButtonDropPressed(engine::Transform* station)
{
    if (_state != State::OnStation || _currentStation.Get() != station)
    {
        return;
    }
    // Comes before the test for a bomb, so the clamps play their movement even when the drone
    // carries nothing.
    ClampsNext();
    if (_hasGrabbedObject)
    {
        if (DroneBomb* bomb = _bomb.Get())
        {
            if (engine::Transform* carried = bomb->m_objetToGrab.p_tr.Get())
            {
                // Detached first, so that the bomb no longer hangs on the drone when its own Drop
                // runs.
                carried->SetParent(nullptr, true);
            }
            bomb->Drop();
        }
        // Cleared even if the bomb no longer exists, so the drone can accept another GET.
        _hasGrabbedObject = false;
    }
    _state = State::Drop;
}

} // namespace Gribo
