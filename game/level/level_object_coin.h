// LevelObjectCoin: a coin worth m_particlesNumber points. Taken, it hides its graphics and collider,
// plays its burst (as many particles as points) and its sound, and hides its object once the burst
// is over. While the character cannot take coins it shows its mark instead. The burst and the sound
// must not sit under the graphics or the collider object, which are hidden as they start.
#pragma once

#include "game/level/level_object_base.h"

#include <cstdint>

namespace engine {
class AudioSource;
class ParticleSystem;
} // namespace engine

namespace Gribo {

class LevelObjectCoin final : public LevelObjectBase
{
public:
    enum class Status : int32_t
    {
        Idle = 0,
        PlayingEffet = 1,
        Disabled = 2,
    };

    /// What the scene sets up.
    struct Settings : LevelObjectBase::Settings
    {
        engine::Ref<engine::SceneObject> m_graphics;
        /// Shown in the coin's place while it cannot be taken; may be absent.
        engine::Ref<engine::SceneObject> m_mark;
        engine::Ref<engine::ParticleSystem> m_particleSystem;
        /// The coin's points and its burst's particle count.
        int m_particlesNumber = 1;
        engine::Ref<engine::AudioSource> m_audioSource;
    };

    LevelObjectCoin() = default;
    explicit LevelObjectCoin(const Settings& settings);
    LevelObjectCoin(const LevelObjectCoin& other);

    void ActivateMe() override;
    /// True shows the mark and hides the coin and its collider; false the other way round.
    void ToggleMarkVisibility(bool value);

    int m_particlesNumber = 1;
    Status p_status() const { return _status; }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::SceneObject> _graphics;
    engine::Ref<engine::SceneObject> _mark;
    engine::Ref<engine::ParticleSystem> _particleSystem;
    Status _status = Status::Idle;
    engine::Ref<engine::AudioSource> _audioSource;
};

} // namespace Gribo
