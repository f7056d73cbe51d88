// GearBumper: a toothed machine with a pad and an arm. The gear body bobs and turns a step at
// regular intervals; a roll into the pad from the front is punched back by the arm; a hit on the
// body by the Hammer or the Super sends the gear mad (a fast spin with sparks) until it settles.
// A machine in a group reports turning mad and settling to the group's GearBumperManager.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/math/math_types.h"
#include "engine/render/material.h"
#include "game/player/collision_manager.h"
#include "game/player/player_state.h"

#include <vector>

namespace engine {
class Animator;
class AudioSource;
class Collider;
class MeshRenderer;
class SceneObject;
class Transform;
} // namespace engine

namespace Gribo {

class GearBumper final : public engine::Behaviour
{
public:
    enum class State : int32_t
    {
        Idle = 0,
        Mad = 1,
        Reset = 2,
        Broken = 3,
    };

    /// What the scene sets up.
    struct Settings
    {
        /// The pad.
        engine::Ref<engine::Collider> m_colliderBumper;
        /// The machine's frame: its forward axis is the push direction.
        engine::Ref<engine::Transform> m_parentTransform;
        /// The pad pushes only when the contact normal's local forward part exceeds this.
        float m_forwardForEffect = 0.5f;
        /// The arm: trigger and state "Active".
        engine::Ref<engine::Animator> m_armAnimator;
        float m_force = 6.0f;
        /// Share of world up added to the push direction.
        float m_upFactor = 0.2f;
        engine::Ref<engine::AudioSource> m_audioSource;
        engine::ClipPtr m_audioClipBumper;
        /// The gear body: bobs and turns; its rest height in its parent is 0.
        engine::Ref<engine::Transform> m_bodyTransform;
        float m_shakeSpeed = 3.0f;
        float m_shakeAmount = 0.05f;
        float m_timeToWait = 2.0f;
        float m_rotationSpeed = 4.0f;
        float m_angleRotation = 45.0f;
        std::vector<engine::Ref<engine::Collider>> m_bodyColliders;
        /// Degrees per second while mad.
        float m_rotationSpeedMad = 720.0f;
        float m_madTime = 3.0f;
        engine::MaterialPtr m_materialBroken;
        engine::Ref<engine::MeshRenderer> m_bumperRenderer;
        engine::ClipPtr m_audioClipGoingMad;
        bool m_hasAManager = false;
        /// The running sound, switched off for good when broken.
        engine::Ref<engine::SceneObject> m_audioSourceEngine;
        engine::Ref<engine::SceneObject> m_particlesSystemGameObject;
        engine::Ref<engine::Transform> m_particleSystemTransform;
    };

    GearBumper() = default;
    explicit GearBumper(Settings settings);
    GearBumper(const GearBumper& other);

    State p_state() const { return _state; }
    /// The last pad contact's normal in the machine's frame.
    const engine::Vector3& p_directionLocal() const { return _directionLocal; }
    /// Breaks the machine for good (called by the group's manager).
    void SetBroken();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnCollisionEnter(const CollisionManager::ReturnedObject& payload);
    bool IsBodyCollider(const engine::Collider* collider) const;
    bool ArmIsActive() const;
    void PlayOneShot(const engine::ClipPtr& clip);
    void Report();

    Settings _settings;
    engine::Vector3 _directionLocal{0.0f};
    float _timer = 0.0f;
    engine::Quaternion _rotationToDo{1.0f, 0.0f, 0.0f, 0.0f};
    State _state = State::Idle;
    PlayerState::State _playerState = PlayerState::State::Tutorial;
    engine::Subscription _collisionEnter;
    engine::Subscription _stateChange;
};

} // namespace Gribo
