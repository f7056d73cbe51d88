// LevelObjectPortal: a portal that discovers another level. It shows the target level's number as
// the player counts levels (from 1). Found, it hides its graphics and collider, plays its particles
// and sound, switches its mark to the found one and hides its object once the particles are over.
// Found in an earlier play, it stays hidden and shows its found mark.
#pragma once

#include "game/level/level_object_base.h"

#include <cstdint>
#include <memory>

namespace engine {
class AudioSource;
class ParticleSystem;
class TextLabel3D;
} // namespace engine

namespace Gribo {

class LevelData;

class LevelObjectPortal final : public LevelObjectBase
{
public:
    enum class Status : int32_t
    {
        Idle = 0,
        PlayingEffect = 1,
        Disabled = 2,
    };

    /// What the scene sets up.
    struct Settings : LevelObjectBase::Settings
    {
        Settings() { m_doThingsWhenDisabled = true; }

        engine::Ref<engine::SceneObject> m_graphics;
        engine::Ref<engine::ParticleSystem> m_particles;
        /// The level this portal discovers.
        std::shared_ptr<const LevelData> m_targetLevel;
        engine::Ref<engine::SceneObject> m_markDefault;
        engine::Ref<engine::SceneObject> m_markFound;
        engine::Ref<engine::TextLabel3D> m_text;
        engine::Ref<engine::AudioSource> m_audioSource;
    };

    LevelObjectPortal() : LevelObjectPortal(Settings()) {}
    explicit LevelObjectPortal(const Settings& settings);
    LevelObjectPortal(const LevelObjectPortal& other);

    void ActivateMe() override;
    /// The found mark of a portal found in an earlier play.
    void DoThingsWhenDisabled() override;
    /// The target level's save key (0 for the first level); -1 without a target.
    int GetTargetLevel() const;

    Status p_status() const { return _status; }

protected:
    void Awake() override;
    void Update() override;

private:
    void MarkFound();

    engine::Ref<engine::SceneObject> _graphics;
    engine::Ref<engine::ParticleSystem> _particles;
    Status _status = Status::Idle;
    std::shared_ptr<const LevelData> _targetLevel;
    engine::Ref<engine::SceneObject> _markDefault;
    engine::Ref<engine::SceneObject> _markFound;
    engine::Ref<engine::TextLabel3D> _text;
    engine::Ref<engine::AudioSource> _audioSource;
};

} // namespace Gribo
