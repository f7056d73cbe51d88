// MovingCube: a block gliding back and forth between two end points. The Hammer or the Super
// smashes it into chunks that an explosion scatters from the point of contact, and it stops for
// good; other characters just bump into it.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/math/math_types.h"
#include "game/player/collision_manager.h"
#include "game/player/player_state.h"

#include <vector>

namespace engine {
class AudioSource;
class Collider;
class Rigidbody;
class SceneObject;
class Transform;
} // namespace engine

namespace Gribo {

class MovingCube final : public engine::Behaviour
{
public:
    struct Settings
    {
        /// The two end points.
        engine::Ref<engine::Transform> m_pA;
        engine::Ref<engine::Transform> m_pB;
        /// The transform that glides.
        engine::Ref<engine::Transform> m_tr;
        /// Smooth time of the glide, seconds.
        float m_translationTime = 1.0f;
        /// The cube the player touches.
        engine::Ref<engine::Collider> m_collider;
        /// Holds the chunks; inactive until the smash.
        engine::Ref<engine::SceneObject> m_chuncksParent;
        /// The intact cube.
        engine::Ref<engine::SceneObject> m_mainObject;
        /// The smash sound.
        engine::Ref<engine::AudioSource> m_audioSource;
        std::vector<engine::Ref<engine::Rigidbody>> m_rigidbodies;
        float m_explosionForce = 200.0f;
    };

    MovingCube() = default;
    explicit MovingCube(Settings settings);
    MovingCube(const MovingCube& other);

    engine::Transform* p_currentTarget() const { return _currentTarget.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnTouch(const CollisionManager::ReturnedObject& payload);

    Settings _settings;
    engine::Ref<engine::Transform> _currentTarget;
    engine::Vector3 _velocity{0.0f};
    PlayerState::State _playerState = PlayerState::State::Tutorial;
    engine::Subscription _collisionEnter;
    engine::Subscription _stateChange;
};

} // namespace Gribo
