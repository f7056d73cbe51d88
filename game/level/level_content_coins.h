// LevelContentCoins: the coins of a level. A coin touched is recorded, adds its points to the
// level's score, plays its effect and asks for a save. The coins follow the player's character:
// after a change to the Hammer, the Trigger or back to the Tutorial they show their marks and
// cannot be taken; as the Harvester or the Super they show and can be taken. Before the first
// change they stay as authored.
#pragma once

#include "game/level/level_content_base.h"
#include "game/player/player_state.h"

namespace Gribo {

class LevelContentCoins final : public LevelContentBase
{
public:
    struct Settings : LevelContentBase::Settings
    {
        Settings()
        {
            m_levelGoal = LevelGoal::GrabbedCoins;
            m_tag = "Coin";
        }
    };

    LevelContentCoins() : LevelContentCoins(Settings()) {}
    /// Both callbacks are always on: they follow the character.
    explicit LevelContentCoins(Settings settings);
    LevelContentCoins(const LevelContentCoins& other) = default;

protected:
    void OnEnableCallback() override;
    void OnDisableCallback() override;
    void DoSomethingSpecificOnCollision(LevelObjectBase& levelObjectBase) override;

private:
    void OnStateChange(PlayerState::State state);

    engine::Subscription _stateChange;
};

} // namespace Gribo
