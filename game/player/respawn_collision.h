// RespawnCollision: on the player, keeps track of the current respawn point, the last one the
// player rolled through. The respawn points are the direct children of one parent; the level
// starts on the point of the starting collider. A newly touched point lights up, plays its sound
// and is announced with where the player reappears and the particles played there.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "game/player/collision_manager.h"
#include "game/player/respawn_point_ref.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
class AudioSource;
class Collider;
class ParticleSystem;
class Transform;
} // namespace engine

namespace Gribo {

class RespawnPointRef;

class RespawnCollision final : public engine::Behaviour
{
public:
    using RespawnPlace = std::pair<engine::Ref<engine::Transform>, engine::Ref<engine::ParticleSystem>>;

    /// What the scene sets up.
    struct Settings
    {
        /// Tag of the respawn points' trigger colliders.
        std::string m_respawnPointTag;
        /// Trigger collider of the point the level starts on.
        engine::Ref<engine::Collider> m_baseStart;
        /// Its direct children are the respawn points, each with a RespawnPointRef.
        engine::Ref<engine::Transform> m_parentRespawnPoints;
        /// Sound of a newly touched point.
        engine::ClipPtr m_audioClip;
        engine::Ref<engine::AudioSource> m_audioSource;
        float m_pitch = 1.0f;
    };

    /// A new current point: where the player reappears and the particles played there.
    static engine::Event<void(engine::Ref<engine::Transform>, engine::Ref<engine::ParticleSystem>)>
        m_onRespawnPointTouched;

    RespawnCollision() = default;
    explicit RespawnCollision(const Settings& settings);
    RespawnCollision(const RespawnCollision& other);

    /// The current point's transform and particles; empty when there is no current point.
    RespawnPlace p_currentRespawnPoint() const;
    RespawnPointRef* p_currentRespawnPointRef() const { return _currentRespawnPoint.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckRespawnPoint(const CollisionManager::ReturnedObject& payload);

    std::string _respawnPointTag;
    engine::Ref<engine::Collider> _baseStart;
    engine::Ref<engine::Transform> _parentRespawnPoints;
    std::vector<engine::Ref<RespawnPointRef>> _respawnPoints;
    engine::Ref<RespawnPointRef> _currentRespawnPoint;
    engine::ClipPtr _audioClip;
    engine::Ref<engine::AudioSource> _audioSource;
    float _pitch = 1.0f;

    engine::Subscription _triggerEnter;
};

} // namespace Gribo
