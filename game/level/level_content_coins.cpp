/*
 * Reacts to touched coins and keeps the marks of those still registered in step with the player's
 * state. The state subscription runs between the enable and disable callbacks, while touches
 * arrive from the base class.
 */
#include "game/level/level_content_coins.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/level/level_manager.h"
#include "game/level/level_object_coin.h"

namespace Gribo {

LevelContentCoins::LevelContentCoins(Settings settings) : LevelContentBase(std::move(settings))
{
    // Set after the base has taken its settings, so whatever the settings hold for these two flags
    // has no effect.
    _overrideOnEnableCallback = true;
    _overrideOnDisableCallback = true;
}

void LevelContentCoins::OnEnableCallback()
{
    _stateChange =
        PlayerState::m_onStateChange.Subscribe([this](PlayerState::State s) { OnStateChange(s); }, this);
}

void LevelContentCoins::OnDisableCallback()
{
    _stateChange.Reset();
}

void LevelContentCoins::OnStateChange(PlayerState::State state)
{
    // For example, Hammer gives canTake false and so marks shown, while Super gives true and marks
    // hidden.
    const bool canTake = state == PlayerState::State::Harvester || state == PlayerState::State::Super;
    for (LevelObjectBase* object : RegisteredObjects())
    {
        if (auto* coin = dynamic_cast<LevelObjectCoin*>(object))
        {
            coin->ToggleMarkVisibility(!canTake);
        }
    }
}

void LevelContentCoins::DoSomethingSpecificOnCollision(LevelObjectBase& levelObjectBase)
{
    auto* coin = dynamic_cast<LevelObjectCoin*>(&levelObjectBase);
    if (coin == nullptr)
    {
        engine::LogError("level", levelObjectBase.GetObject().Path(),
                         "only coins belong under a coin content: this object is ignored");
        return;
    }
    // The id is recorded before the effect plays; the save requested last only starts a wait.
    SaveID();
    if (LevelManager* manager = Manager())
    {
        manager->AddToScoreCoins(coin->m_particlesNumber);
    }
    coin->ActivateMe();
    if (LevelManager* manager = Manager())
    {
        manager->SaveDataToFiles();
    }
}

} // namespace Gribo
