// ClosedArea: walls that vanish while the player is one given character and stand for any other.
// In a discovery level, a character found earlier settles the area at load: walls up, _go hidden.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "game/player/player_state.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace Gribo {

class PlayerData;

class ClosedArea final : public engine::Behaviour
{
public:
    enum class Usage : int32_t
    {
        Discovery = 0,
        InGame = 1,
    };

    struct Settings
    {
        std::vector<engine::Ref<engine::SceneObject>> m_allWalls;
        /// The character that passes.
        PlayerState::State m_character = PlayerState::State::Tutorial;
        Usage m_usage = Usage::InGame;
        /// Null: the run's shared player progress store.
        PlayerData* m_playerData = nullptr;
        /// Hidden at load when the character was found before (discovery use only).
        engine::Ref<engine::SceneObject> m_go;
    };

    ClosedArea() = default;
    explicit ClosedArea(const Settings& settings)
        : _allWalls(settings.m_allWalls), _character(settings.m_character), _usage(settings.m_usage),
          _playerData(settings.m_playerData), _go(settings.m_go)
    {}
    ClosedArea(const ClosedArea& other)
        : Behaviour(other), _allWalls(other._allWalls), _character(other._character), _usage(other._usage),
          _playerData(other._playerData), _go(other._go)
    {}

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void StateChange(PlayerState::State state);

    std::vector<engine::Ref<engine::SceneObject>> _allWalls;
    PlayerState::State _character = PlayerState::State::Tutorial;
    Usage _usage = Usage::InGame;
    PlayerData* _playerData = nullptr;
    engine::Ref<engine::SceneObject> _go;
    engine::Subscription _stateChange;
};

/// The found flag of a character in the progress store; Tutorial has none (false).
bool CharacterFound(const PlayerData& playerData, PlayerState::State character);

} // namespace Gribo
