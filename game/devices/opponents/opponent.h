// Opponent: a rolling enemy. Released by its level's trigger, it shows up on its start base after a
// delay, grows from a speck to full size and is pushed towards the player every frame. A bump into
// the world (the glass apart) makes it shrink away. Touching the player: the Super destroys it for
// good; any other character is sent back to its respawn point and every opponent shrinks away, as
// happens when the player touches a side wall of the box.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/math/math_types.h"
#include "game/player/player_state.h"

#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Collider;
class ParticleSystem;
class Rigidbody;
class SceneObject;
class Transform;
} // namespace engine

namespace Gribo {

class Opponent final : public engine::Behaviour
{
public:
    enum class ScaleState : int32_t
    {
        Grow = 0,
        Idle = 1,
        Shrink = 2,
        Destroyed = 3,
    };

    /// What the scene sets up.
    struct Settings
    {
        /// Where it shows up (moved by the manager at each release).
        engine::Ref<engine::Transform> m_startBase;
        /// What it is pushed towards (the player).
        engine::Ref<engine::Transform> m_targetTr;
        float m_apparitionDelay = 1.0f;
        /// Tag of the world colliders that make it shrink.
        std::string m_worldTag;
        std::string m_playerTag;
        /// The one world object that does not make it shrink.
        std::string m_ceilingName = "Ceiling";
        engine::Ref<engine::Rigidbody> m_rb;
        /// Velocity change per frame towards the target.
        float m_pushForce = 0.05f;
        /// Scale at appearance, and the unit of growth.
        engine::Vector3 m_startScale{0.001f};
        /// Growth in multiples of the start scale per second.
        float m_scaleSpeed = 1000.0f;
        engine::ClipPtr m_audioContact;
        /// Random pitch range of a bump: x lowest, y highest.
        engine::Vector2 m_pitchRange{0.9f, 1.1f};
        engine::Ref<engine::AudioSource> m_audioSource;
        /// Parts hidden when destroyed.
        std::vector<engine::Ref<engine::SceneObject>> m_objectsToDisable;
        engine::Ref<engine::ParticleSystem> m_particles;
        engine::ClipPtr m_audioDestruction;
    };

    Opponent() = default;
    explicit Opponent(Settings settings);
    Opponent(const Opponent& other);

    /// Schedules the appearance after the apparition delay.
    void SetMeActive();
    /// Called by name: the opponent's object comes in.
    void SetMeActiveAfterDelay();
    void SetMeShrink() { _scaleState = ScaleState::Shrink; }
    void SetStartBasePosition(const engine::Vector3& position);

    ScaleState p_scaleState() const { return _scaleState; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnContactBegin(const engine::Collision& collision) override;

private:
    void Scale(float sign);
    void TouchedPlayer();

    Settings _settings;
    ScaleState _scaleState = ScaleState::Grow;
    PlayerState::State _playerState = PlayerState::State::Tutorial;
    engine::Subscription _otherSide;
    engine::Subscription _stateChange;
};

} // namespace Gribo
