/*
 * Reveals a base object by one of two routes that both end in OKBase. Awake calls it directly if
 * stored progress already has the character; otherwise StateChange schedules it by name. That name
 * has to match the one given in RegisterSwitchesMethods.
 */
#include "game/devices/switches/super_bases.h"

#include "engine/core/scene_object.h"
#include "game/devices/switches/closed_area.h"
#include "game/flow/game_assets.h"
#include "game/progress/player_data.h"

namespace Gribo {

void SuperBases::Awake()
{
    // The Tutorial has no found flag, so the store is not fetched for it.
    if (_character == PlayerState::State::Tutorial)
    {
        return;
    }
    if (_playerData == nullptr)
    {
        _playerData = &PlayerDataAsset(GetEngine());
    }
    if (CharacterFound(*_playerData, _character))
    {
        OKBase();
    }
}

void SuperBases::OnEnable()
{
    _stateChange = PlayerState::m_onStateChange.Subscribe(this, &SuperBases::StateChange);
}

void SuperBases::OnDisable()
{
    _stateChange.Reset();
}

void SuperBases::StateChange(PlayerState::State state)
{
    if (state == _character)
    {
        // Not cancelled if the player changes again within the delay.
        Invoke("OKBase", kShowDelaySeconds);
    }
}

void SuperBases::OKBase()
{
    if (_transformationBase)
    {
        _transformationBase->SetActive(true);
    }
    SetEnabled(false);
}

} // namespace Gribo
