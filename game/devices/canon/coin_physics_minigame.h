// CoinPhysicsMinigame: a coin fired by the canon. It bounces about with a sound at each contact;
// grabbed, it hides its look and collider, bursts into as many particles as its points and hides
// itself once the burst is over.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/math/math_types.h"

#include <cstdint>

namespace engine {
class AudioSource;
class Collider;
class ParticleSystem;
class SceneObject;
} // namespace engine

namespace Gribo {

class CoinPhysicsMinigame final : public engine::Behaviour
{
public:
    enum class Status : int32_t
    {
        Idle = 0,
        PlayingEffet = 1,
        Disabled = 2,
    };

    struct Settings
    {
        engine::Ref<engine::SceneObject> m_go;
        engine::Ref<engine::SceneObject> m_graphics;
        engine::Ref<engine::SceneObject> m_colliderGO;
        engine::Ref<engine::Collider> m_collider;
        engine::Ref<engine::ParticleSystem> m_particles;
        /// The coin's points, and the burst's particle count.
        int m_particlesNumber = 5;
        engine::Ref<engine::AudioSource> m_audioSource;
        engine::ClipPtr m_audioContact;
        engine::ClipPtr m_audioContactPlayer;
        engine::Vector2 m_pitchRange{1.0f, 1.0f};
    };

    explicit CoinPhysicsMinigame(Settings settings);
    CoinPhysicsMinigame(const CoinPhysicsMinigame& other) = default;

    void PlayGrabMeEffect();

    engine::Collider* p_collider() const;
    int p_particlesNumber() const { return _particlesNumber; }
    Status p_status() const { return _status; }

protected:
    void Awake() override;
    void Update() override;
    void OnContactBegin(const engine::Collision& collision) override;

private:
    engine::Ref<engine::SceneObject> _go;
    engine::Ref<engine::SceneObject> _graphics;
    engine::Ref<engine::SceneObject> _colliderGO;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::ParticleSystem> _particles;
    int _particlesNumber;
    Status _status = Status::Idle;
    engine::Ref<engine::AudioSource> _audioSource;
    engine::ClipPtr _audioContact;
    engine::ClipPtr _audioContactPlayer;
    engine::Vector2 _pitchRange;
};

} // namespace Gribo
