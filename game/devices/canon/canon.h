// Canon: the minigame's canon. Enabled, it lights its fuse and, for each of its projectiles in
// order, turns its base and barrel to a random aim, fires the projectile from its fire point and
// pauses; then it turns back to its first pose and rests. The fuse comes down as it works, to its
// burnt height by the last pause; a canon used in an earlier play only shows the burnt fuse.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/math/math_types.h"

#include <cstdint>
#include <vector>

namespace engine {
class AudioSource;
class ParticleSystem;
class Rigidbody;
class SceneObject;
class Transform;
} // namespace engine

namespace Gribo {

class Canon final : public engine::Behaviour
{
public:
    enum class States : int32_t
    {
        Disabled = 0,
        Enabling = 1,
        Rotating = 2,
        Fire = 3,
        Disabling = 4,
    };

    struct CanonProjectile
    {
        /// Inactive until fired.
        engine::Ref<engine::SceneObject> m_object;
        engine::Ref<engine::Transform> m_transform;
        engine::Ref<engine::Rigidbody> m_rigidbody;
    };

    /// What the scene sets up.
    struct Settings
    {
        engine::Ref<engine::Transform> m_body;  ///< turns about its vertical axis
        engine::Ref<engine::Transform> m_canon; ///< the barrel, turns about its horizontal axis
        engine::Ref<engine::Transform> m_wick;
        /// Its forward axis is the firing direction.
        engine::Ref<engine::Transform> m_firePoint;
        float m_fireForce = 0.05f; ///< impulse given to a projectile
        engine::Ref<engine::ParticleSystem> m_particlesSystem;
        engine::Ref<engine::ParticleSystem> m_fireParticles;
        std::vector<CanonProjectile> m_projectiles;
        float m_timerRotateMax = 1.5f;                      ///< seconds
        engine::Vector2 m_bodyAngleInterval{0.0f, 360.0f};  ///< degrees
        engine::Vector2 m_canonAngleInterval{-90.0f, 0.0f}; ///< degrees
        float m_smoothSpeed = 7.0f;
        float m_timerFireMax = 0.5f; ///< seconds
        float m_wickLastPositionY = 0.44f;
        engine::ClipPtr m_audioClip;
        engine::Ref<engine::AudioSource> m_audioSource;
        engine::Vector2 m_pitchRange{1.0f, 1.0f};
    };

    explicit Canon(Settings settings);
    Canon(const Canon& other) = default;

    /// Starts the canon if it is resting and has projectiles left.
    void EnableCanon();
    /// Puts the fuse at its burnt height.
    void SetCanonAlreadyUsed();

    States p_currentState() const { return _currentState; }
    int p_firedProjectiles() const { return _firedProjectiles; }
    float p_canonLifetime() const { return _canonLifetime; }

protected:
    void Awake() override;
    void Update() override;

private:
    void TransitionToState(States state);
    void OnStateEnter(States state);
    void SetTargets(float yawDeg, float pitchDeg);
    void Turn(float dt);
    void MoveWick(float dt);
    void FireProjectile();

    engine::Ref<engine::Transform> _body;
    engine::Ref<engine::Transform> _canon;
    engine::Ref<engine::Transform> _wick;
    engine::Ref<engine::Transform> _firePoint;
    float _fireForce;
    engine::Ref<engine::ParticleSystem> _particlesSystem;
    engine::Ref<engine::ParticleSystem> _fireParticles;
    std::vector<CanonProjectile> _projectiles;
    float _timerRotate = 0.0f;
    float _timerRotateMax;
    engine::Quaternion _bodyInitRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Quaternion _canonInitRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vector2 _bodyAngleInterval;
    engine::Vector2 _canonAngleInterval;
    engine::Quaternion _bodyRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Quaternion _canonRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float _smoothSpeed;
    float _timerFire = 0.0f;
    float _timerFireMax;
    int _firedProjectiles = 0;
    float _wickStartPositionY = 0.0f;
    float _canonLifetime = 0.0f;
    float _wickLastPositionY;
    float _wickMoveStep = 0.0f;
    States _currentState = States::Disabled;
    engine::ClipPtr _audioClip;
    engine::Ref<engine::AudioSource> _audioSource;
    engine::Vector2 _pitchRange;
};

} // namespace Gribo
