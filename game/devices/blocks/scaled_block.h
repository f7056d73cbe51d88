// ScaledBlock: a floor block that shrinks away once the player touches it, stays gone for a while
// and grows back, but never while the player is inside its space (the wait pauses). Only the inside
// part's transform is scaled; the outside and inside parts hide while the block is gone.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "game/player/collision_manager.h"

#include <string>

namespace engine {
class AudioSource;
class Collider;
class SceneObject;
class Transform;
} // namespace engine

namespace Gribo {

class ScaledBlock final : public engine::Behaviour
{
public:
    enum class State
    {
        Idle = 0,
        Shrink = 1,
        WaitTime = 2,
        Dilate = 3,
    };

    struct Settings
    {
        engine::Ref<engine::Transform> m_insideTransform;
        /// Scale units lost per second.
        float m_speedShrink = 2.0f;
        /// Scale units gained per second.
        float m_speedDilate = 1.0f;
        /// Seconds gone before growing back.
        float m_timeBeforeDilate = 3.0f;
        /// Tag that the block's collider and trigger volume carry.
        std::string m_tag = "ScaledBlock";
        /// The solid block the player touches.
        engine::Ref<engine::Collider> m_collider;
        /// The block's space.
        engine::Ref<engine::Collider> m_trigger;
        engine::Ref<engine::SceneObject> m_outsideGameObject;
        engine::Ref<engine::SceneObject> m_insideGameObject;
        /// Played when the block vanishes.
        engine::Ref<engine::AudioSource> m_audioSource;
    };

    ScaledBlock() = default;
    explicit ScaledBlock(const Settings& settings);
    ScaledBlock(const ScaledBlock& other);

    State p_state() const { return _state; }
    bool p_isWaiting() const { return _isWaiting; }
    float p_timer() const { return _timer; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool IsMine(const engine::Collider* touched, const engine::Ref<engine::Collider>& mine) const;
    void OnTouch(const CollisionManager::ReturnedObject& payload);
    void ShowParts(bool visible);

    Settings _settings;
    float _timer = 0.0f;
    bool _isWaiting = false;
    State _state = State::Idle;
    engine::Subscription _collisionEnter;
    engine::Subscription _triggerEnter;
    engine::Subscription _triggerExit;
};

} // namespace Gribo
