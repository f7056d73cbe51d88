/*
 * Glides a transform between two points every frame and ends that motion when a smashing character
 * touches the cube. The character is known through _playerState, which OnEnable asks for once and
 * the state event then keeps current, so OnTouch can decide without a query. Update and OnTouch
 * meet in the enabled flag, which the smash clears as its last step.
 */
#include "game/devices/breakables/moving_cube.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/smooth_damp.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"

#include <glm/geometric.hpp>

namespace Gribo {

MovingCube::MovingCube(Settings settings) : _settings(std::move(settings))
{}

// The velocity and the subscriptions are left out: a copy starts from rest and subscribes for
// itself in OnEnable.
MovingCube::MovingCube(const MovingCube& other)
    : Behaviour(other), _settings(other._settings), _currentTarget(other._currentTarget),
      _playerState(other._playerState)
{}

void MovingCube::Awake()
{
    _currentTarget = GetEngine().GetRandom().Range(0, 2) == 0 ? _settings.m_pA : _settings.m_pB;
}

void MovingCube::OnEnable()
{
    // With nobody to answer, the query is skipped and the state keeps its default or copied value.
    if (PlayerState::m_onGetState.HasSubscribers())
    {
        _playerState = PlayerState::m_onGetState.Raise();
    }
    _collisionEnter = CollisionManager::m_onCollisionEnter.Subscribe(this, &MovingCube::OnTouch);
    _stateChange = PlayerState::m_onStateChange.Subscribe(
        [this](PlayerState::State state) { _playerState = state; }, this);
}

void MovingCube::OnDisable()
{
    _collisionEnter.Reset();
    _stateChange.Reset();
}

void MovingCube::Update()
{
    engine::Transform* tr = _settings.m_tr.Get();
    engine::Transform* target = _currentTarget.Get();
    if (tr == nullptr || target == nullptr)
    {
        return;
    }
    tr->SetPosition(engine::SmoothDamp(tr->Position(), target->Position(), _velocity,
                                       _settings.m_translationTime, engine::kNoSpeedLimit,
                                       GetTime().DeltaTime()));
    // The smoothing closes in ever more slowly, so arrival means a distance under 0.01, not
    // equality. The velocity left over is kept across the swap and carries into the way back.
    if (glm::distance(tr->Position(), target->Position()) < 0.01f)
    {
        _currentTarget = target == _settings.m_pA.Get() ? _settings.m_pB : _settings.m_pA;
    }
}

void MovingCube::OnTouch(const CollisionManager::ReturnedObject& payload)
{
    const bool smasher =
        _playerState == PlayerState::State::Hammer || _playerState == PlayerState::State::Super;
    // IsEnabled keeps the smash from running twice, since the method ends by disabling the
    // behaviour.
    if (!smasher || !IsEnabled() || payload.m_collider == nullptr ||
        payload.m_collider != _settings.m_collider.Get() || payload.m_collision == nullptr ||
        payload.m_collision->ContactCount() == 0)
    {
        return;
    }
    const engine::Vector3 point = payload.m_collision->GetContact(0).m_point;
    if (_settings.m_mainObject)
    {
        _settings.m_mainObject->SetActive(false);
    }
    if (_settings.m_chuncksParent)
    {
        _settings.m_chuncksParent->SetActive(true);
    }
    // The chunks' parent has been activated by now, so the explosion acts on bodies that are
    // already in play.
    for (const engine::Ref<engine::Rigidbody>& chunk : _settings.m_rigidbodies)
    {
        if (chunk)
        {
            chunk->AddExplosionForce(_settings.m_explosionForce, point, 1.0f);
        }
    }
    if (_settings.m_audioSource)
    {
        _settings.m_audioSource->Play();
    }
    SetEnabled(false);
}

} // namespace Gribo
