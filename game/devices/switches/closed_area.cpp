/*
 * Moves a set of walls as the player changes character. Awake may settle them from stored
 * progress, and StateChange then follows each change heard between OnEnable and OnDisable. Both
 * paths skip walls whose reference is empty. The found lookup is a free function, as the
 * SuperBases behaviour uses it too.
 */
#include "game/devices/switches/closed_area.h"

#include "engine/core/scene_object.h"
#include "game/flow/game_assets.h"
#include "game/progress/player_data.h"

namespace Gribo {

bool CharacterFound(const PlayerData& playerData, PlayerState::State character)
{
    switch (character)
    {
    case PlayerState::State::Harvester:
        return playerData.p_harvesterFound();
    case PlayerState::State::Hammer:
        return playerData.p_hammerFound();
    case PlayerState::State::Trigger:
        return playerData.p_triggerFound();
    case PlayerState::State::Super:
        return playerData.p_superFound();
    case PlayerState::State::Tutorial:
        break;
    }
    return false;
}

void ClosedArea::Awake()
{
    // The Tutorial has no found flag: the store is not even read for it.
    if (_usage != Usage::Discovery || _character == PlayerState::State::Tutorial)
    {
        return;
    }
    if (_playerData == nullptr)
    {
        _playerData = &PlayerDataAsset(GetEngine());
    }
    // For a character not yet found nothing is touched, so the walls and _go keep the state the
    // level gave them.
    if (!CharacterFound(*_playerData, _character))
    {
        return;
    }
    for (const auto& wall : _allWalls)
    {
        if (wall)
        {
            wall->SetActive(true);
        }
    }
    if (_go)
    {
        _go->SetActive(false);
    }
}

void ClosedArea::OnEnable()
{
    _stateChange = PlayerState::m_onStateChange.Subscribe(this, &ClosedArea::StateChange);
}

void ClosedArea::OnDisable()
{
    _stateChange.Reset();
}

void ClosedArea::StateChange(PlayerState::State state)
{
    for (const auto& wall : _allWalls)
    {
        if (wall)
        {
            // With Harvester as _character, a change to Harvester hides the walls and a change to
            // Hammer raises them.
            wall->SetActive(state != _character);
        }
    }
}

} // namespace Gribo
