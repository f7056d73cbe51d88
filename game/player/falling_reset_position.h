// FallingResetPosition: sends the player back to its current respawn point. A reset (leaving the
// level box, or a creature's m_onResetPosition) plays a puff and a sound where the player is, and
// 0.1 s of game time later puts the body on the respawn point, still, frozen (kinematic, no
// gravity) until the follow camera reports it is near; then physics takes the body again.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/math/math_types.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class Rigidbody;
class Transform;
} // namespace engine

namespace Gribo {

class RespawnCollision;

class FallingResetPosition final : public engine::Behaviour
{
public:
    /// Game seconds between the disappearance and the reappearance.
    static constexpr float kRepositionDelaySeconds = 0.1f;

    /// What the scene sets up.
    struct Settings
    {
        /// The player body's transform.
        engine::Ref<engine::Transform> m_tr;
        engine::Ref<engine::Rigidbody> m_rb;
        /// The puff where the player disappears, turned to point up.
        engine::Ref<engine::ParticleSystem> m_fallingParticles;
        engine::Ref<engine::Transform> m_fallingParticlesTransform;
        /// Source of the starting respawn point.
        engine::Ref<RespawnCollision> m_respawnCollision;
        engine::ClipPtr m_audioClipDisappear;
        engine::Ref<engine::AudioSource> m_audioSource;
        /// Pitch range of the disappearance sound: x lowest, y highest.
        engine::Vector2 m_audioSourcePitch{1.0f, 1.0f};
    };

    /// A request to send the player back to its respawn point (raised by creatures).
    static engine::Event<void()> m_onResetPosition;

    FallingResetPosition() = default;
    explicit FallingResetPosition(const Settings& settings);
    FallingResetPosition(const FallingResetPosition& other);

    void ResetMyPosition();
    void WhenResetingMyself() { ResetMyPosition(); }
    /// Called by name, kRepositionDelaySeconds after a disappearance.
    void RepositionToDoAfterDelay();
    void SetRespawnPoint(engine::Ref<engine::Transform> point, engine::Ref<engine::ParticleSystem> particles);
    /// Releases a body that waits for the camera, when value is true.
    void ActivateMe(bool value);
    /// Use-gravity to value, kinematic to its opposite.
    static void PhysicsActive(engine::Rigidbody& rb, bool value);

    bool p_isWaitingForCamera() const { return _isWaitingForCamera; }
    engine::Transform* p_currentRespawnPoint() const { return _currentRespawnPoint.Get(); }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Transform> _tr;
    engine::Ref<engine::Rigidbody> _rb;
    engine::Ref<engine::Transform> _currentRespawnPoint;
    engine::Ref<engine::ParticleSystem> _currentRespawnParticles;
    engine::Ref<engine::ParticleSystem> _fallingParticles;
    engine::Ref<engine::Transform> _fallingParticlesTransform;
    bool _isWaitingForCamera = false;
    engine::Ref<RespawnCollision> _respawnCollision;
    engine::ClipPtr _audioClipDisappear;
    engine::Ref<engine::AudioSource> _audioSource;
    engine::Vector2 _audioSourcePitch{1.0f, 1.0f};

    engine::Subscription _resetPosition;
    engine::Subscription _otherSideCollision;
    engine::Subscription _respawnPointTouched;
    engine::Subscription _nearPlayer;
};

} // namespace Gribo
