/*
 * Runs a bomb's fall, landing and disappearance as a small state machine. Drop looks for the
 * ground below and, on a hit, switches to Dropped; Update then closes in on the hit point until
 * Land snaps the bomb there, activates a splatter and enters Last. After a timed wait Update hides
 * the object and returns to Idle, where nothing happens until the next Drop. The fall factor,
 * timer and animation latch are reset along the way, so one bomb can fall repeatedly.
 */
#include "game/devices/drones/drone_bomb.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/rotation.h"
#include "engine/physics/physics_service.h"
#include "game/devices/drones/drone_splatter.h"

#include <limits>

namespace Gribo {
namespace {

constexpr float kGroundRayLength = 100.0f;
constexpr float kGrabSoundStart = 0.3f;
constexpr float kLandingSoundDelay = 0.1f;

} // namespace

DroneBomb::DroneBomb(Settings s)
    : m_objetToGrab(s.m_objetToGrab), _animator(s.m_animator), _layers(s.m_layers),
      _moveSpeedMax(s.m_moveSpeedMax), _acceleration(s.m_acceleration), _turnSpeed(s.m_turnSpeed),
      _distanceForLastAnimation(s.m_distanceForLastAnimation), _timerEnd(s.m_timerEnd),
      _droneSplatters(std::move(s.m_droneSplatters)), _audioSource(s.m_audioSource)
{}

void DroneBomb::Drop()
{
    if (engine::Animator* animator = _animator.Get())
    {
        animator->SetTrigger("Next");
    }
    // Only a hit starts the fall: with no physics service, or no ground on the chosen layers
    // within the ray's length, state and target stay as they were. Trigger volumes are ignored.
    auto* physics = GetEngine().GetService<engine::PhysicsService>();
    if (physics != nullptr &&
        physics->Raycast(GetTransform().Position(), engine::Vector3(0.0f, -1.0f, 0.0f), _hitInfo,
                         kGroundRayLength, _layers, engine::QueryTriggerInteraction::Ignore))
    {
        // Each fall starts from rest; the previous one may have left the factor at its maximum.
        _moveSpeed = 0.0f;
        _targetPoint = _hitInfo.m_point;
        _state = State::Dropped;
    }
}

void DroneBomb::PlaySoundGet()
{
    if (engine::AudioSource* source = _audioSource.Get())
    {
        source->SetTime(kGrabSoundStart);
        source->Play();
    }
}

void DroneBomb::Update()
{
    const float dt = GetTime().DeltaTime();
    engine::Transform& tr = GetTransform();
    switch (_state)
    {
    case State::Dropped:
    {
        // The bound is tested before adding, so the last step may pass it: with 0.9 gained per
        // second, a bound of 0.25 and 1/60 s frames, 0.24 grows to 0.255 and then stays.
        if (_moveSpeed < _moveSpeedMax)
        {
            _moveSpeed += _acceleration * dt;
        }
        // A fraction of the way each frame, not per second: the fall closes in geometrically.
        tr.SetPosition(tr.Position() + _moveSpeed * (_targetPoint - tr.Position()));
        engine::Vector3 forward = tr.Forward();
        forward.y = 0.0f;
        tr.SetRotation(engine::Slerp(tr.Rotation(), engine::LookRotation(forward), _turnSpeed * dt));
        const float distance = glm::distance(tr.Position(), _targetPoint);
        // The latch makes sound and trigger fire once per fall, although the bomb spends several
        // frames within this distance.
        if (distance < _distanceForLastAnimation && !_isAnimationStarted)
        {
            if (engine::AudioSource* source = _audioSource.Get())
            {
                source->SetTime(0.0f);
                source->PlayDelayed(kLandingSoundDelay);
            }
            if (engine::Animator* animator = _animator.Get())
            {
                animator->SetTrigger("Next");
            }
            _isAnimationStarted = true;
        }
        // Covering a fraction of the remaining way never quite arrives, so a small threshold ends
        // the fall.
        if (distance < kLandingDistance)
        {
            Land();
        }
        break;
    }
    case State::Last:
        _timer += dt;
        if (_timer > _timerEnd)
        {
            if (engine::SceneObject* object = m_objetToGrab.p_go.Get())
            {
                object->SetActive(false);
            }
            _state = State::Idle;
        }
        break;
    case State::Idle:
        break;
    }
}

void DroneBomb::Land()
{
    if (_droneSplatters.empty())
    {
        engine::LogError("devices", GetObject().Path(), "DroneBomb: no splatter to land on");
    }
    else
    {
        const engine::Vector3 position = GetTransform().Position();
        _currentSplatter = _droneSplatters.front();
        // An empty first reference counts as infinitely far, so any valid candidate replaces it.
        float best = _currentSplatter ? glm::distance(_currentSplatter->Position(), position)
                                      : std::numeric_limits<float>::infinity();
        // Strictly nearer only: on equal distances the earlier splatter keeps the choice.
        for (const engine::Ref<DroneSplatter>& candidate : _droneSplatters)
        {
            if (candidate && glm::distance(candidate->Position(), position) < best)
            {
                best = glm::distance(candidate->Position(), position);
                _currentSplatter = candidate;
            }
        }
        if (DroneSplatter* splatter = _currentSplatter.Get())
        {
            splatter->Activate();
        }
    }
    _isAnimationStarted = false;
    GetTransform().SetPosition(_targetPoint);
    _timer = 0.0f;
    _state = State::Last;
}

} // namespace Gribo
