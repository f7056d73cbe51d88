// WallDestruction: a wall the Hammer or the Super smashes by rolling into its trigger volume. The
// intact wall gives way to pre-broken chunks, each pushed from the point of impact: chunks near it
// fly hardest, away from the player. A smashed wall stays smashed.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "game/player/collision_manager.h"
#include "game/player/player_state.h"

#include <vector>

namespace engine {
class AudioSource;
class Collider;
class Rigidbody;
class SceneObject;
} // namespace engine

namespace Gribo {

class WallDestruction final : public engine::Behaviour
{
public:
    struct Settings
    {
        /// Impulse factor at the point of impact.
        float m_force = 3.0f;
        /// Distance at which the impulse factor falls to 0.
        float m_distanceMax = 2.0f;
        /// The wall's trigger volume, and its scene object.
        engine::Ref<engine::Collider> m_trigger;
        engine::Ref<engine::SceneObject> m_triggerGo;
        engine::Ref<engine::SceneObject> m_wallOk;
        engine::Ref<engine::SceneObject> m_wallDestroyed;
        /// The chunks, each a dynamic body under m_wallDestroyed.
        std::vector<engine::Ref<engine::Rigidbody>> m_chunksRB;
        /// The smash sound.
        engine::Ref<engine::AudioSource> m_audioSource;
    };

    WallDestruction() = default;
    explicit WallDestruction(Settings settings);
    WallDestruction(const WallDestruction& other);

    bool p_isDestroyed() const { return _isDestroyed; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTriggerEntered(const CollisionManager::ReturnedObject& payload);
    void Smash(const engine::Vector3& playerPosition);

    Settings _settings;
    PlayerState::State _playerState = PlayerState::State::Tutorial;
    bool _isDestroyed = false;
    engine::Subscription _triggerEnter;
    engine::Subscription _stateChange;
};

} // namespace Gribo
