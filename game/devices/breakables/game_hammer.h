// GameHammer: a hammer that strikes at regular intervals. It waits, sends its controller the
// trigger Active, and counts again once the controller is back in its resting state "Idle". A hit
// from its head along the strike axis (the z axis of the colliders' parent) sends the player back
// to its respawn point; glancing touches do nothing.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "game/player/collision_manager.h"

#include <string>

namespace Gribo {

class GameHammer final : public engine::Behaviour
{
public:
    enum class State
    {
        Idle = 0,
        Active = 1,
    };

    struct Settings
    {
        engine::Ref<engine::Animator> m_animator;
        /// Seconds between strikes.
        float m_timeToWait = 2.0f;
        /// Collider of the head.
        engine::Ref<engine::Collider> m_colliderHead;
        /// Its z axis is the strike axis.
        engine::Ref<engine::Transform> m_parentOfColliders;
    };

    GameHammer() = default;
    explicit GameHammer(const Settings& settings) : _settings(settings) {}
    GameHammer(const GameHammer& other) : Behaviour(other), _settings(other._settings) {}

    State p_state() const { return _state; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnTouch(const CollisionManager::ReturnedObject& payload);

    Settings _settings;
    float _timer = 0.0f;
    State _state = State::Idle;
    std::string _animationName;
    engine::AnimatorStateInfo _animStateInfo;
    engine::Subscription _collisionEnter;
};

} // namespace Gribo
