// PlayerState: the character the player plays. Writing p_state raises m_onStateChange with the new
// state; m_onGetState answers the current state while the level's PlayerState is enabled. On
// creation the starting graphics go under the graphics parent and the editing placeholder goes.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "game/level/game_object_and_transform.h"

#include <cstdint>

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

namespace Gribo {

class PlayerBase;

class PlayerState final : public engine::Behaviour
{
public:
    enum class State : int32_t
    {
        Tutorial = 0,
        Harvester = 1,
        Hammer = 2,
        Trigger = 3,
        Super = 4,
    };

    /// What the scene sets up.
    struct Settings
    {
        /// The transform on the player that carries the current character's graphics.
        engine::Ref<engine::Transform> m_parentGraphicsTransform;
        /// Graphics shown while editing the scene; destroyed on creation.
        engine::Ref<engine::SceneObject> m_placeHolder;
        /// The character the level starts with.
        State m_state = State::Tutorial;
        /// The starting base, which the starting graphics belong to.
        engine::Ref<PlayerBase> m_playerBaseAtStart;
        /// The starting graphics (inactive under the starting base).
        GameObjectAndTransform m_playerGraphics;
    };

    /// Raised with the new state, after the new graphics are active on the player.
    static engine::Event<void(State)> m_onStateChange;
    /// Answers the current state; has an answer only while a PlayerState is enabled.
    static engine::Event<State()> m_onGetState;

    PlayerState() = default;
    explicit PlayerState(const Settings& settings);
    PlayerState(const PlayerState& other);

    State p_state() const { return _state; }
    /// Stores the state, then raises m_onStateChange with it.
    void p_state(State state);
    engine::Transform* p_graphicsTransform() const { return _parentGraphicsTransform.Get(); }
    PlayerBase* p_playerBaseAtStart() const;
    void p_playerBaseAtStart(PlayerBase* base);
    const GameObjectAndTransform& p_gameObjectAndTransform() const { return _playerGraphics; }
    void p_gameObjectAndTransform(const GameObjectAndTransform& graphics) { _playerGraphics = graphics; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Transform> _parentGraphicsTransform;
    engine::Ref<engine::SceneObject> _placeHolder;
    State _state = State::Tutorial;
    engine::Ref<PlayerBase> _playerBaseAtStart;
    GameObjectAndTransform _playerGraphics;

    engine::Subscription _getState;
};

} // namespace Gribo
