// WorldBoundariesCollision: tells the player's touches of the level box apart. Every touch of the
// ceiling (the screen glass) plays a touch sound, and one faster than the threshold is announced
// with its contact point; a touch of any other wall means the player left the playable space.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/math/math_types.h"
#include "game/player/collision_manager.h"

#include <string>

namespace engine {
class AudioSource;
class Rigidbody;
} // namespace engine

namespace Gribo {

class WorldBoundariesCollision final : public engine::Behaviour
{
public:
    /// What the scene sets up.
    struct Settings
    {
        engine::Ref<engine::Rigidbody> m_playerRb;
        /// The tag of every world-boundary collider (kWorldBoundariesTag).
        std::string m_checkedTag;
        /// A ceiling hit counts when the player's squared speed, (units/s)^2, is greater than this;
        /// the speed is read after the contact is solved, so the player body needs some bounce.
        float m_speedThreshold = 0.0f;
        /// Name of the ceiling's scene object (kCeilingObjectName).
        std::string m_ceilingObjectName;
        /// Sound of any touch of the ceiling.
        engine::ClipPtr m_audioClipTouch;
        engine::Ref<engine::AudioSource> m_audioSource;
        /// Pitch range: x lowest, y highest.
        engine::Vector2 m_audioSourcePitch{1.0f, 1.0f};
    };

    /// A counting ceiling hit, with the contact point in world space.
    static engine::Event<void(engine::Vector3)> m_onCeilingCollision;
    /// A touch of a boundary other than the ceiling.
    static engine::Event<void()> m_onOtherSideCollision;

    WorldBoundariesCollision() = default;
    explicit WorldBoundariesCollision(const Settings& settings);
    WorldBoundariesCollision(const WorldBoundariesCollision& other);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HaveContact2(const CollisionManager::ReturnedObject& payload);

    engine::Ref<engine::Rigidbody> _playerRb;
    std::string _checkedTag;
    float _speedThreshold = 0.0f;
    std::string _ceilingObjectName;
    engine::ClipPtr _audioClipTouch;
    engine::Ref<engine::AudioSource> _audioSource;
    engine::Vector2 _audioSourcePitch{1.0f, 1.0f};

    engine::Subscription _collisionEnter;
};

} // namespace Gribo
