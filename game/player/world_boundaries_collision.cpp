/*
 * Sorts the player's contact reports into two static events, which listeners can subscribe to
 * without a reference to an instance. While enabled it receives every report from
 * CollisionManager, and HaveContact2 narrows them by tag, then by object name, then by speed.
 */
#include "game/player/world_boundaries_collision.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"

namespace Gribo {

engine::Event<void(engine::Vector3)> WorldBoundariesCollision::m_onCeilingCollision;
engine::Event<void()> WorldBoundariesCollision::m_onOtherSideCollision;

WorldBoundariesCollision::WorldBoundariesCollision(const Settings& settings)
    : _playerRb(settings.m_playerRb), _checkedTag(settings.m_checkedTag),
      _speedThreshold(settings.m_speedThreshold), _ceilingObjectName(settings.m_ceilingObjectName),
      _audioClipTouch(settings.m_audioClipTouch), _audioSource(settings.m_audioSource),
      _audioSourcePitch(settings.m_audioSourcePitch)
{}

// Everything but _collisionEnter is copied; a copy starts listening in its own OnEnable.
WorldBoundariesCollision::WorldBoundariesCollision(const WorldBoundariesCollision& other)
    : Behaviour(other), _playerRb(other._playerRb), _checkedTag(other._checkedTag),
      _speedThreshold(other._speedThreshold), _ceilingObjectName(other._ceilingObjectName),
      _audioClipTouch(other._audioClipTouch), _audioSource(other._audioSource),
      _audioSourcePitch(other._audioSourcePitch)
{}

void WorldBoundariesCollision::Awake()
{
    if (_audioSourcePitch.x > _audioSourcePitch.y)
    {
        engine::LogError("player", GetObject().Path(),
                         "<b>WorldboundariesCollision ></b> La valeur gauche du pitch audio doit être "
                         "inférieure à celle droite.");
    }
}

void WorldBoundariesCollision::OnEnable()
{
    _collisionEnter =
        CollisionManager::m_onCollisionEnter.Subscribe(this, &WorldBoundariesCollision::HaveContact2);
}

void WorldBoundariesCollision::OnDisable()
{
    _collisionEnter.Reset();
}

void WorldBoundariesCollision::HaveContact2(const CollisionManager::ReturnedObject& payload)
{
    // The tag test has to come first: the name test below treats whatever is not the ceiling as
    // another wall, so untagged objects would raise the wrong event.
    if (payload.m_collider == nullptr || !payload.m_collider->GetObject().CompareTag(_checkedTag))
    {
        return;
    }
    if (payload.m_collider->GetObject().Name() != _ceilingObjectName)
    {
        m_onOtherSideCollision.Raise();
        return;
    }
    // Placed before the speed test so that a slow touch is heard too.
    if (_audioSource)
    {
        _audioSource->SetPitch(GetEngine().GetRandom().Range(_audioSourcePitch.x, _audioSourcePitch.y));
        _audioSource->PlayOneShot(_audioClipTouch, 1.0f);
    }
    // Reading contact 0 below needs a collision with at least one contact; without one there is no
    // point to announce.
    if (!_playerRb || payload.m_collision == nullptr || payload.m_collision->ContactCount() == 0)
    {
        return;
    }
    const engine::Vector3 velocity = _playerRb->Velocity();
    // The dot product is the squared speed, which saves a square root. With a threshold of 9,
    // velocity (0, 3, 0) gives exactly 9 and does not count, while (1, 3, 0) gives 10 and does.
    if (glm::dot(velocity, velocity) > _speedThreshold)
    {
        m_onCeilingCollision.Raise(payload.m_collision->GetContact(0).m_point);
    }
}

} // namespace Gribo
