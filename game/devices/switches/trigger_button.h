// TriggerButton: an on/off switch brought out (trigger "Coming") while the player is the Trigger or
// the Super, withdrawn ("Leaving") otherwise. While out, each player contact with its collider
// toggles it, shows the position's material, plays its clip and raises m_activityChanged.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/render/material.h"
#include "game/devices/switches/trigger_state.h"
#include "game/player/collision_manager.h"
#include "game/player/player_state.h"

namespace engine {
class Animator;
class AudioSource;
class Collider;
class MeshRenderer;
} // namespace engine

namespace Gribo {

class TriggerButton final : public engine::Behaviour
{
public:
    /// What the scene sets up.
    struct Settings
    {
        /// Gets "Coming" when the switch opens, "Leaving" when it closes.
        engine::Ref<engine::Animator> m_animator;
        TriggerState m_state = TriggerState::Close;
        TriggerActivity m_activity = TriggerActivity::Off;
        /// The part that shows the position.
        engine::Ref<engine::MeshRenderer> m_rendererONOFF;
        engine::MaterialPtr m_materialON;
        engine::MaterialPtr m_materialOFF;
        /// The part the player must touch.
        engine::Ref<engine::Collider> m_collider;
        engine::ClipPtr m_audioClipON;
        engine::ClipPtr m_audioClipOFF;
        engine::Ref<engine::AudioSource> m_audioSource;
    };

    /// Raised with the new position after each toggle.
    engine::Event<void(TriggerActivity)> m_activityChanged;

    TriggerButton() = default;
    explicit TriggerButton(const Settings& settings);
    /// A copy has no listeners.
    TriggerButton(const TriggerButton& other);

    TriggerState p_state() const { return _state; }
    TriggerActivity p_activity() const { return _activity; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void StateChange(PlayerState::State state);
    void Toggle(const CollisionManager::ReturnedObject& contact);

    engine::Ref<engine::Animator> _animator;
    TriggerState _state = TriggerState::Close;
    TriggerActivity _activity = TriggerActivity::Off;
    engine::Ref<engine::MeshRenderer> _rendererONOFF;
    engine::MaterialPtr _materialON;
    engine::MaterialPtr _materialOFF;
    engine::Ref<engine::Collider> _collider;
    engine::ClipPtr _audioClipON;
    engine::ClipPtr _audioClipOFF;
    engine::Ref<engine::AudioSource> _audioSource;

    engine::Subscription _stateChange;
    engine::Subscription _collisionEnter;
};

} // namespace Gribo
