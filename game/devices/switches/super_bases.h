// SuperBases: shows a transformation base that starts hidden once the player has found a given
// character: at load when it was found earlier, else a tenth of a second after the player becomes
// it. Once shown, the behaviour disables itself for the rest of the level.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "game/player/player_state.h"

namespace engine {
class SceneObject;
}

namespace Gribo {

class PlayerData;

class SuperBases final : public engine::Behaviour
{
public:
    static constexpr float kShowDelaySeconds = 0.1f;

    struct Settings
    {
        /// Null: the run's shared player progress store.
        PlayerData* m_playerData = nullptr;
        /// The hidden base.
        engine::Ref<engine::SceneObject> m_transformationBase;
        /// The character that unlocks it.
        PlayerState::State m_character = PlayerState::State::Super;
    };

    SuperBases() = default;
    explicit SuperBases(const Settings& settings)
        : _playerData(settings.m_playerData), _transformationBase(settings.m_transformationBase),
          _character(settings.m_character)
    {}
    SuperBases(const SuperBases& other)
        : Behaviour(other), _playerData(other._playerData), _transformationBase(other._transformationBase),
          _character(other._character)
    {}

    /// Shows the base and stops listening (called by name after the delay).
    void OKBase();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void StateChange(PlayerState::State state);

    PlayerData* _playerData = nullptr;
    engine::Ref<engine::SceneObject> _transformationBase;
    PlayerState::State _character = PlayerState::State::Super;
    engine::Subscription _stateChange;
};

} // namespace Gribo
