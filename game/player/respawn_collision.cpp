/*
 * Collects the respawn points once, picks the starting one and then follows the player's trigger
 * contacts. Awake fills the list and lights the starting point; while enabled, CheckRespawnPoint
 * moves the current point to a newly touched one and raises the static event. Both find a point by
 * comparing collider pointers, so a point is recognised by the collider its RespawnPointRef holds.
 */
#include "game/player/respawn_collision.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "game/player/respawn_point_ref.h"

namespace Gribo {

engine::Event<void(engine::Ref<engine::Transform>, engine::Ref<engine::ParticleSystem>)>
    RespawnCollision::m_onRespawnPointTouched;

RespawnCollision::RespawnCollision(const Settings& settings)
    : _respawnPointTag(settings.m_respawnPointTag), _baseStart(settings.m_baseStart),
      _parentRespawnPoints(settings.m_parentRespawnPoints), _audioClip(settings.m_audioClip),
      _audioSource(settings.m_audioSource), _pitch(settings.m_pitch)
{}

// The point list and the current point are not copied, since Awake appends to the list and would
// otherwise double it in a copy.
RespawnCollision::RespawnCollision(const RespawnCollision& other)
    : Behaviour(other), _respawnPointTag(other._respawnPointTag), _baseStart(other._baseStart),
      _parentRespawnPoints(other._parentRespawnPoints), _audioClip(other._audioClip),
      _audioSource(other._audioSource), _pitch(other._pitch)
{}

void RespawnCollision::Awake()
{
    if (_parentRespawnPoints)
    {
        for (engine::Transform* child : _parentRespawnPoints->Children())
        {
            _respawnPoints.emplace_back(child->GetObject().GetComponent<RespawnPointRef>());
        }
    }
    for (const engine::Ref<RespawnPointRef>& point : _respawnPoints)
    {
        // Testing _baseStart matters: without it, an unset starting collider would equal the null
        // collider of a point that has none. The first match wins.
        if (point && _baseStart && point->p_collider() == _baseStart.Get())
        {
            _currentRespawnPoint = point;
            break;
        }
    }
    if (!_currentRespawnPoint)
    {
        engine::LogError("player", GetObject().Path(),
                         "no respawn point has the starting collider; the player has no respawn point");
        return;
    }
    // The starting point is lit and its particles play here directly, but it makes no sound and
    // raises no event.
    _currentRespawnPoint->SetActive(true);
    if (_currentRespawnPoint->p_particles())
    {
        _currentRespawnPoint->p_particles()->Play();
    }
}

void RespawnCollision::OnEnable()
{
    _triggerEnter = CollisionManager::m_onTriggerEnter.Subscribe(this, &RespawnCollision::CheckRespawnPoint);
}

void RespawnCollision::OnDisable()
{
    _triggerEnter.Reset();
}

RespawnCollision::RespawnPlace RespawnCollision::p_currentRespawnPoint() const
{
    if (!_currentRespawnPoint)
    {
        return {};
    }
    return {_currentRespawnPoint->p_transform(), _currentRespawnPoint->p_particles()};
}

void RespawnCollision::CheckRespawnPoint(const CollisionManager::ReturnedObject& payload)
{
    engine::Collider* touched = payload.m_collider;
    // Touching the current point again stops here, so rolling back and forth over it does not
    // repeat the sound or the event.
    if (touched == nullptr || !touched->GetObject().CompareTag(_respawnPointTag) ||
        (_currentRespawnPoint && _currentRespawnPoint->p_collider() == touched))
    {
        return;
    }
    if (_currentRespawnPoint)
    {
        // The old point is switched off while _currentRespawnPoint still refers to it; after the
        // loop that reference may be gone.
        _currentRespawnPoint->SetActive(false);
    }
    for (const engine::Ref<RespawnPointRef>& point : _respawnPoints)
    {
        if (point && point->p_collider() == touched)
        {
            _currentRespawnPoint = point;
            break;
        }
    }
    if (!_currentRespawnPoint)
    {
        return;
    }
    _currentRespawnPoint->SetActive(true);
    if (_audioSource)
    {
        _audioSource->SetPitch(_pitch);
        _audioSource->PlayOneShot(_audioClip, 1.0f);
    }
    // Raised last, so a subscriber that calls p_currentRespawnPoint gets the same place as the
    // event carries. The particles are passed along, not played here.
    m_onRespawnPointTouched.Raise(_currentRespawnPoint->p_transform(), _currentRespawnPoint->p_particles());
}

} // namespace Gribo
