/*
 * Starts the touched minigame and passes its later result on to the level manager, where a missing
 * manager makes the score and save calls do nothing.
 */
#include "game/level/level_content_minigame.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/level/level_manager.h"
#include "game/level/level_object_minigame.h"

namespace Gribo {

void LevelContentMinigame::SaveInSO()
{
    // The id is the one the base kept from the last touch, so this must run before another starter
    // is touched.
    SaveID();
}

void LevelContentMinigame::SaveToFileProcedure()
{
    if (LevelManager* manager = Manager())
    {
        manager->SaveDataToFiles();
    }
}

void LevelContentMinigame::UpdateScoreAndUI(int value)
{
    if (LevelManager* manager = Manager())
    {
        manager->AddToScoreCoins(value);
    }
}

void LevelContentMinigame::DoSomethingSpecificOnCollision(LevelObjectBase& levelObjectBase)
{
    auto* minigame = dynamic_cast<LevelObjectMinigame*>(&levelObjectBase);
    if (minigame == nullptr)
    {
        engine::LogError("level", levelObjectBase.GetObject().Path(),
                         "only minigame starters belong under a minigame content: this object is ignored");
        return;
    }
    minigame->ActivateMe();
}

} // namespace Gribo
