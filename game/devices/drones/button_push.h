// ButtonPush: a floor button pressed by rolling onto its head from above while the player is the
// Trigger or the Super. A press plays the button's animation, particles and sound and fires its
// action; leaving the volume around the button releases it, and its animation makes it pressable
// again (ReInitMyStateMachine). For any other character the button is locked and shows so.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/render/material.h"
#include "game/devices/switches/trigger_state.h"
#include "game/player/collision_manager.h"
#include "game/player/player_state.h"

#include <cstdint>

namespace engine {
class Animator;
class AudioSource;
class Collider;
class MeshRenderer;
class ParticleSystem;
} // namespace engine

namespace Gribo {

/// What a push button does when pressed.
class IButtonPushAction
{
public:
    virtual void TriggerEvent() = 0;

protected:
    ~IButtonPushAction() = default;
};

class ButtonPush final : public engine::Behaviour
{
public:
    enum class Activity : int32_t
    {
        Idle = 0,
        Active = 1,
        Leaving = 2,
    };

    /// What the scene sets up.
    struct Settings
    {
        TriggerState m_state = TriggerState::Close;
        engine::MaterialPtr m_materialOpen;
        engine::MaterialPtr m_materialClose;
        engine::Ref<engine::MeshRenderer> m_rendererHead;
        engine::Ref<engine::Collider> m_colliderHead;
        engine::Ref<engine::Animator> m_animator;
        /// The volume around the button; leaving it releases the button.
        engine::Ref<engine::Collider> m_leavingTrigger;
        /// Optional.
        engine::Ref<engine::ParticleSystem> m_particlesSystem;
        engine::Ref<engine::AudioSource> m_audioSource;
        /// One of the push-button actions; may be absent (the button then only warns).
        engine::Ref<engine::Behaviour> m_buttonPushAction;
    };

    /// Normal's least vertical component for a press: the player came onto the head from above.
    static constexpr float kPressFromAbove = 0.9f;

    explicit ButtonPush(Settings settings);
    ButtonPush(const ButtonPush& other) = default;

    /// Called by the button's animation once it can be pressed again.
    void ReInitMyStateMachine();

    TriggerState p_state() const { return _state; }
    Activity p_activity() const { return _activity; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void WhenPressed(const CollisionManager::ReturnedObject& contact);
    void WhenLeft(const CollisionManager::ReturnedObject& contact);
    void WhenPlayerChange(PlayerState::State state);

    TriggerState _state;
    Activity _activity = Activity::Idle;
    engine::MaterialPtr _materialOpen;
    engine::MaterialPtr _materialClose;
    engine::Ref<engine::MeshRenderer> _rendererHead;
    engine::Ref<engine::Collider> _colliderHead;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Collider> _leavingTrigger;
    engine::Ref<engine::ParticleSystem> _particlesSystem;
    engine::Ref<engine::AudioSource> _audioSource;
    engine::Ref<engine::Behaviour> _buttonPushAction;
    IButtonPushAction* _buttonPushActionInterface = nullptr;

    engine::Subscription _pressed;
    engine::Subscription _left;
    engine::Subscription _stateChange;
};

} // namespace Gribo
