// Teleporter: once the Trigger has been found (read at creation), a Trigger or Super player who
// rolls into its volume is frozen, particles and a sound play, and after _timeBeforeReposition
// seconds the body is put still and upright on the target's arrival point. The target stays busy
// (sends nobody back) until the player leaves its volume.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/render/material.h"
#include "game/player/collision_manager.h"
#include "game/player/player_state.h"

namespace engine {
class AudioSource;
class Collider;
class MeshRenderer;
class ParticleSystem;
class Rigidbody;
class Transform;
} // namespace engine

namespace Gribo {

class PlayerData;

class Teleporter final : public engine::Behaviour
{
public:
    /// The core's slot in its renderer, lit once teleporters work.
    static constexpr int kMaterialOkSlot = 0;

    struct Settings
    {
        /// Null: the run's shared player progress store.
        PlayerData* m_playerData = nullptr;
        /// Put in slot 2 of the renderer's materials when the teleporter works.
        engine::MaterialPtr m_materialOk;
        engine::Ref<engine::MeshRenderer> m_renderer;
        /// The entry volume.
        engine::Ref<engine::Collider> m_trigger;
        /// Seconds the player stays frozen before the jump.
        float m_timeBeforeReposition = 0.5f;
        /// Where another teleporter puts the player.
        engine::Ref<engine::Transform> m_playerPosition;
        engine::Ref<engine::ParticleSystem> m_particlesSystem;
        engine::Ref<engine::AudioSource> m_audioSource;
        engine::ClipPtr m_audioContact;
        engine::ClipPtr m_audioGo;
        /// The character until the first change is announced.
        PlayerState::State m_playerState = PlayerState::State::Tutorial;
        engine::Ref<Teleporter> m_targetTeleporter;
    };

    /// Busy, or has just received the player: it sends nobody while true.
    bool m_isActive = false;

    Teleporter() = default;
    explicit Teleporter(const Settings& settings);
    Teleporter(const Teleporter& other);

    /// The target may be linked after both exist.
    void p_targetTeleporter(engine::Ref<Teleporter> target) { _targetTeleporter = target; }
    engine::Transform* p_playerPosition() const { return _playerPosition.Get(); }
    /// The jump (called by name after the delay).
    void Repos();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static bool Sends(PlayerState::State state);
    void Entry(const CollisionManager::ReturnedObject& contact);
    void Exit(const CollisionManager::ReturnedObject& contact);

    PlayerData* _playerData = nullptr;
    engine::MaterialPtr _materialOk;
    engine::Ref<engine::MeshRenderer> _renderer;
    engine::Ref<engine::Collider> _trigger;
    engine::Ref<engine::Rigidbody> _playerRb;
    float _timeBeforeReposition = 0.5f;
    engine::Ref<engine::Transform> _playerPosition;
    engine::Ref<engine::ParticleSystem> _particlesSystem;
    engine::Ref<engine::AudioSource> _audioSource;
    engine::ClipPtr _audioContact;
    engine::ClipPtr _audioGo;
    PlayerState::State _playerState = PlayerState::State::Tutorial;
    engine::Ref<Teleporter> _targetTeleporter;

    engine::Subscription _triggerEnter;
    engine::Subscription _triggerExit;
    engine::Subscription _stateChange;
};

} // namespace Gribo
