/*
 * Replaces a wall with its chunks once, when a smashing character enters the trigger. OnEnable
 * asks for the current character and subscribes to state changes and trigger entries;
 * OnTriggerEntered filters the entries and hands the player's position to Smash. Smash drops both
 * subscriptions and sets _isDestroyed, which also keeps a later OnEnable from subscribing again.
 */
#include "game/devices/breakables/wall_destruction.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

#include <glm/geometric.hpp>

namespace Gribo {

WallDestruction::WallDestruction(Settings settings) : _settings(std::move(settings))
{}

// The subscriptions are not copied, but _isDestroyed is, so a copy of a smashed wall does not
// start listening either.
WallDestruction::WallDestruction(const WallDestruction& other)
    : Behaviour(other), _settings(other._settings), _playerState(other._playerState),
      _isDestroyed(other._isDestroyed)
{}

void WallDestruction::OnEnable()
{
    if (_isDestroyed)
    {
        return;
    }
    // The level may start as a smasher: ask, then follow the changes.
    if (PlayerState::m_onGetState.HasSubscribers())
    {
        _playerState = PlayerState::m_onGetState.Raise();
    }
    _triggerEnter = CollisionManager::m_onTriggerEnter.Subscribe(this, &WallDestruction::OnTriggerEntered);
    _stateChange = PlayerState::m_onStateChange.Subscribe(
        [this](PlayerState::State state) { _playerState = state; }, this);
}

void WallDestruction::OnDisable()
{
    _triggerEnter.Reset();
    _stateChange.Reset();
}

void WallDestruction::OnTriggerEntered(const CollisionManager::ReturnedObject& payload)
{
    const bool smasher =
        _playerState == PlayerState::State::Hammer || _playerState == PlayerState::State::Super;
    if (_isDestroyed || !smasher || payload.m_collider == nullptr ||
        payload.m_collider != _settings.m_trigger.Get() || payload.m_playerRB == nullptr)
    {
        return;
    }
    Smash(payload.m_playerRB->Position());
}

void WallDestruction::Smash(const engine::Vector3& playerPosition)
{
    if (_settings.m_audioSource)
    {
        _settings.m_audioSource->Play();
    }
    if (_settings.m_wallOk)
    {
        _settings.m_wallOk->SetActive(false);
    }
    if (_settings.m_wallDestroyed)
    {
        _settings.m_wallDestroyed->SetActive(true);
    }
    // m_trigger is used without a check because the caller has just matched it against a non-null
    // collider; a new caller must ensure the same.
    const engine::Vector3 impact = _settings.m_trigger->ClosestPoint(playerPosition);
    // Left unnormalised, so the gap between player and impact scales the impulse along with the
    // factor.
    const engine::Vector3 push = impact - playerPosition;
    for (const engine::Ref<engine::Rigidbody>& chunk : _settings.m_chunksRB)
    {
        if (!chunk)
        {
            continue;
        }
        const float distance = glm::distance(impact, chunk->Position());
        // Falls linearly with distance: with the defaults a chunk at the impact gets 3, one at 1
        // unit gets 3 - 1 * 3 / 2 = 1.5, and one at 2 units gets 0. m_distanceMax must not be 0.
        const float factor = _settings.m_force - distance * _settings.m_force / _settings.m_distanceMax;
        chunk->AddForce(factor * push, engine::ForceMode::Impulse);
    }
    if (_settings.m_triggerGo)
    {
        _settings.m_triggerGo->SetActive(false);
    }
    _triggerEnter.Reset();
    _stateChange.Reset();
    _isDestroyed = true;
}

} // namespace Gribo
