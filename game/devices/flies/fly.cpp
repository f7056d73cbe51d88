/*
 * Steers a rigid body with a four-state machine run once per frame. Every moving state pushes the
 * body along its forward axis and turns it towards _targetPoint, so steering comes down to
 * choosing that point. Detect caches the player's collider and starts a chase; ChaseRay or a
 * delayed callback later sends the fly home, where Arrival resumes the wandering. Contacts rely on
 * the cached collider to recognise the player. Smash enters the Destroyed state, which nothing
 * here leaves.
 */
#include "game/devices/flies/fly.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/euler.h"
#include "engine/math/rotation.h"
#include "engine/math/smooth_damp.h"
#include "engine/math/vector.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_service.h"
#include "engine/physics/rigidbody.h"
#include "game/devices/flies/fly_hovering.h"
#include "game/player/falling_reset_position.h"

namespace Gribo {

using engine::Vector3;

namespace {

constexpr float kMaxSpeed = 1.0f;
constexpr float kWanderArrival = 1.0f;
constexpr float kExplosionRadius = 5.0f;

} // namespace

// _settings is declared before the members built from it, so it is already filled when they read
// it; the settings parameter has been moved from by then.
Fly::Fly(Settings settings)
    : _settings(std::move(settings)), _state(_settings.m_state),
      _currentPlayerState(_settings.m_currentPlayerState), _random(_settings.m_randomSeed)
{}

// A copy starts afresh from the settings: initial state, reseeded random draws, no cached player
// and no subscription, whatever the other fly is doing at the time.
Fly::Fly(const Fly& other)
    : Behaviour(other), _settings(other._settings), _state(other._settings.m_state),
      _currentPlayerState(other._settings.m_currentPlayerState), _random(other._settings.m_randomSeed)
{}

void Fly::OnEnable()
{
    // A level may start with a character that smashes: ask, as changes alone would miss it.
    if (PlayerState::m_onGetState.HasSubscribers())
    {
        _currentPlayerState = PlayerState::m_onGetState.Raise();
    }
    _stateChange = PlayerState::m_onStateChange.Subscribe(
        [this](PlayerState::State state) { _currentPlayerState = state; }, this);
}

void Fly::OnDisable()
{
    _stateChange.Reset();
}

void Fly::Start()
{
    PickWanderingTarget();
}

Vector3 Fly::Position() const
{
    const engine::Rigidbody* rb = _settings.m_rb.Get();
    return rb != nullptr ? rb->Position() : GetTransform().Position();
}

void Fly::PickWanderingTarget()
{
    const engine::Transform* home = _settings.m_wanderingPoint.Get();
    const Vector3 centre = home != nullptr ? home->Position() : GetTransform().Position();
    // The random vector is at most 1 long, so the point lies within m_range of the centre. Without
    // a home point the centre is the fly itself, and its wandering can drift.
    _targetPoint = centre + _random.InsideUnitSphere() * _settings.m_range;
}

// Returns false both for a clear path and for a missing physics service, so callers read either
// one as no obstacle.
bool Fly::CastRay(const Vector3& origin, const Vector3& direction, float length, engine::LayerMask mask,
                  engine::RaycastHit& hit) const
{
    auto* physics = GetEngine().GetService<engine::PhysicsService>();
    // Trigger volumes (coins, portals) are no obstacles to a fly's sight.
    return physics != nullptr &&
           physics->Raycast(origin, direction, hit, length, mask, engine::QueryTriggerInteraction::Ignore);
}

void Fly::Update()
{
    switch (_state)
    {
    case State::Wandering:
        PushForward();
        Turn();
        if (glm::distance(Position(), _targetPoint) < kWanderArrival)
        {
            PickWanderingTarget();
        }
        Detect();
        break;
    case State::Chasing:
        PushForward();
        Turn();
        ChaseRay();
        break;
    case State::Returning:
        PushForward();
        Turn();
        Detect();
        Arrival();
        Steering();
        break;
    case State::Destroyed:
        break;
    }
}

void Fly::PushForward()
{
    engine::Rigidbody* rb = _settings.m_rb.Get();
    if (rb == nullptr)
    {
        return;
    }
    // A fixed velocity change per frame, independent of mass. At 0.05 a body starting from rest
    // and heading straight reaches the cap of 1 after about 20 frames if nothing slows it.
    rb->AddForce(GetTransform().Forward() * _settings.m_translationSpeed, engine::ForceMode::VelocityChange);
    rb->SetVelocity(engine::ClampMagnitude(rb->Velocity(), kMaxSpeed));
}

void Fly::Turn()
{
    const Vector3 towards = _targetPoint - Position();
    if (glm::length(towards) < 1e-5f)
    {
        return;
    }
    const Vector3 desired = engine::EulerAngles(engine::LookRotation(towards));
    const Vector3 current = GetTransform().EulerAngles();
    const float dt = GetTime().DeltaTime();
    // The smooth time grows with the frame time: a setting of 20 at 0.02 s per frame gives 0.4 s.
    // The per-axis velocities must persist between frames for the damping to stay smooth.
    const float smoothTime = dt * _settings.m_rotationSpeed;
    Vector3 angles;
    for (int i = 0; i < 3; ++i)
    {
        angles[i] = engine::SmoothDampAngle(current[i], desired[i], _currentSmoothVelocity[i], smoothTime,
                                            engine::kNoSpeedLimit, dt);
    }
    GetTransform().SetRotation(engine::Euler(angles));
}

void Fly::Detect()
{
    auto* physics = GetEngine().GetService<engine::PhysicsService>();
    // The array has room for one collider, so the first one reported stands for the player.
    if (physics == nullptr || physics->OverlapSphereNonAlloc(Position(), _settings.m_detectorSphereRadius,
                                                             _playerArray, _settings.m_detectorLayer) == 0)
    {
        return;
    }
    if (!_playerColliderTransform)
    {
        _playerCollider = _playerArray[0];
        _playerColliderTransform = _playerArray[0]->GetTransform();
    }
    const Vector3 towards = _playerColliderTransform->Position() - Position();
    if (engine::Angle(towards, GetTransform().Forward()) >= _settings.m_visionAngle)
    {
        return;
    }
    // The first thing hit must be the player's collider itself; anything solid in between leaves
    // the state as it was.
    if (physics->Raycast(Position(), towards, _raycastHit, _settings.m_detectorSphereRadius,
                         engine::kDefaultRaycastLayers, engine::QueryTriggerInteraction::Ignore) &&
        _raycastHit.m_collider == _playerCollider.Get())
    {
        _targetPoint = _playerColliderTransform->Position();
        _state = State::Chasing;
    }
}

void Fly::ChaseRay()
{
    if (!_playerColliderTransform)
    {
        return;
    }
    const Vector3 towards = _playerColliderTransform->Position() - Position();
    // The ray is exactly as long as the distance to the player, so nothing beyond it counts. With
    // no hit at all, target and timer stay as they are.
    if (!CastRay(Position(), towards, glm::length(towards), _settings.m_layerMask, _raycastHit))
    {
        return;
    }
    if (_raycastHit.m_collider == _playerCollider.Get())
    {
        _targetPoint = _raycastHit.m_point;
        _timer = 0.0f;
        return;
    }
    // Only blocked frames add up, and a single clear sight resets the sum. Meanwhile the target
    // remains the last point where the player was seen.
    _timer += GetTime().DeltaTime();
    if (_timer > _settings.m_timerStuckDelay)
    {
        _timer = 0.0f;
        _targetPoint = _settings.m_wanderingPoint ? _settings.m_wanderingPoint->Position() : Position();
        _state = State::Returning;
    }
}

void Fly::Arrival()
{
    if (_settings.m_wanderingPoint &&
        glm::distance(Position(), _settings.m_wanderingPoint->Position()) <= _settings.m_range)
    {
        // Steering still runs after this in the same frame, so the first wandering target is home
        // or a detour point until the fly comes near it.
        _state = State::Wandering;
    }
}

void Fly::Steering()
{
    if (!_settings.m_wanderingPoint)
    {
        return;
    }
    const Vector3 home = _settings.m_wanderingPoint->Position();
    if (!CastRay(Position(), home - Position(), _settings.m_steeringPointDistance, _settings.m_layerMask,
                 _raycastHitSteering))
    {
        _targetPoint = home;
        return;
    }
    // Combines a sideways fan, spread about the up axis, with a vertical one about the right axis,
    // and aims at a point the steering distance away.
    const Vector3 away = SteeringRays(Axis::Y) + SteeringRays(Axis::X);
    _targetPoint = Position() + engine::Normalize(away) * _settings.m_steeringPointDistance;
}

Vector3 Fly::SteeringRays(Axis axis)
{
    const engine::Transform& tr = GetTransform();
    Vector3 pivot;
    switch (axis)
    {
    case Axis::X:
        pivot = tr.Right();
        break;
    case Axis::Y:
        pivot = tr.Up();
        break;
    case Axis::Z:
        engine::LogError("flies", GetObject().Path(), "<b>Fly > </b>SteeringRays() ne gère pas l'axe Z.");
        return Vector3(0.0f);
    }
    const int n = _settings.m_steeringRays;
    const float s = _settings.m_steeringAngleRadius;
    const Vector3 forward = tr.Forward();
    // Centres the fan on forward. Four rays 60 degrees apart start at -60 * 3 * 0.5 = -90, giving
    // -90, -30, 30 and 90.
    const Vector3 first = engine::AngleAxis(-s * static_cast<float>(n - 1) * 0.5f, pivot) * forward;
    Vector3 sum(0.0f);
    int free = 0;
    for (int j = 0; j < n; ++j)
    {
        const Vector3 direction = engine::AngleAxis(s * static_cast<float>(j), pivot) * first;
        if (!CastRay(tr.LocalPosition(), direction, _settings.m_steeringPointDistance, _settings.m_layerMask,
                     _raycastHit))
        {
            sum += direction;
            ++free;
        }
    }
    // With every ray blocked the fly turns back, which also keeps the division below from dividing
    // by zero.
    if (free == 0)
    {
        return -forward;
    }
    const Vector3 mean = engine::Normalize(sum / static_cast<float>(free));
    // When the free rays lie evenly about forward, as when all of them are free, the mean would
    // give no turn. A random draw breaks the tie; g = 0 gives the direction of the first ray.
    if (engine::VectorsEqual(mean, forward))
    {
        const int g = _random.Range(0, 2);
        return engine::Normalize(engine::AngleAxis(s * static_cast<float>(g * n), pivot) * first);
    }
    return mean;
}

void Fly::SetMeReturningAfterTime()
{
    // The state may have changed during the delay: a fly smashed or already returning is left
    // alone.
    if (_state == State::Chasing)
    {
        _state = State::Returning;
    }
}

void Fly::OnContactBegin(const engine::Collision& collision)
{
    if (_state == State::Destroyed)
    {
        return;
    }
    if (_state == State::Wandering)
    {
        PickWanderingTarget();
        return;
    }
    engine::Collider& other = collision.GetCollider();
    if (!_playerCollider || &other != _playerCollider.Get())
    {
        return;
    }
    if (_currentPlayerState == PlayerState::State::Hammer || _currentPlayerState == PlayerState::State::Super)
    {
        Smash(collision.ContactCount() > 0 ? collision.GetContact(0).m_point : Position());
    }
    else
    {
        FallingResetPosition::m_onResetPosition.Raise();
        Invoke("SetMeReturningAfterTime", kReturnDelaySeconds);
    }
    engine::LogInfo("flies", other.GetObject().Path(), "%s", other.GetObject().Name().c_str());
}

void Fly::Smash(const Vector3& centre)
{
    if (engine::SceneObject* collider = _settings.m_megaColliderObject.Get())
    {
        collider->SetActive(false);
    }
    if (FlyHovering* hovering = _settings.m_flyHovering.Get())
    {
        hovering->SetEnabled(false);
    }
    if (engine::SceneObject* graphics = _settings.m_graphicsObject.Get())
    {
        graphics->SetActive(false);
    }
    if (engine::Rigidbody* body = _settings.m_parentRigidbody.Get())
    {
        body->SetKinematic(true);
        body->SetUseGravity(false);
    }
    if (_settings.m_wingLeftDestroyed && _settings.m_wingLeft)
    {
        // The broken wings take the pose of the live ones before the broken model shows, so the
        // wings do not jump at the swap.
        _settings.m_wingLeftDestroyed->SetLocalRotation(_settings.m_wingLeft->LocalRotation());
    }
    if (_settings.m_wingRightDestroyed && _settings.m_wingRight)
    {
        _settings.m_wingRightDestroyed->SetLocalRotation(_settings.m_wingRight->LocalRotation());
    }
    if (engine::SceneObject* broken = _settings.m_destroyedObject.Get())
    {
        broken->SetActive(true);
    }
    for (const engine::Ref<engine::Rigidbody>& part : _settings.m_destroyedPartsRigidbody)
    {
        if (engine::Rigidbody* body = part.Get())
        {
            body->AddExplosionForce(_settings.m_destructionForce, centre, kExplosionRadius);
        }
    }
    if (engine::AudioSource* source = _settings.m_audioSource.Get())
    {
        source->Play();
    }
    _state = State::Destroyed;
}

void Fly::OnContactEnd(const engine::Collision&)
{
    if (engine::Rigidbody* rb = _settings.m_rb.Get())
    {
        // Clears spin left by the bump, so that it does not work against Turn.
        rb->SetAngularVelocity(Vector3(0.0f));
    }
}

} // namespace Gribo
