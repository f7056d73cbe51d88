/*
 * Drives the shared start and end of a minigame around the RealStartMinigame of the derived class.
 * ActivateMe prepares the area and hands over; FinishMinigame later passes the result to the
 * owning content and schedules the hiding.
 */
#include "game/level/level_object_minigame.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/level/level_content_minigame.h"

namespace Gribo {

LevelObjectMinigame::LevelObjectMinigame(const Settings& settings)
    : LevelObjectBase(settings), _cameraStopperTransform(settings.m_cameraStopperTransform),
      _wallParent(settings.m_wallParent), _wallApparitionType(settings.m_wallApparitionType),
      _scalingClosed(settings.m_scalingClosed), _manager(settings.m_manager),
      _cameraStopperYAtEnd(settings.m_cameraStopperYAtEnd)
{}

void LevelObjectMinigame::ActivateMe()
{
    DisableColliderObject();
    CloseWall();
    RealStartMinigame();
}

void LevelObjectMinigame::CloseWall()
{
    switch (_wallApparitionType)
    {
    case WallApparitionType::Scaling:
        if (engine::Transform* wall = _wallParent.p_tr.Get())
        {
            wall->SetLocalScale(_scalingClosed);
        }
        break;
    case WallApparitionType::EnablingOrDisabling:
        if (engine::SceneObject* wall = _wallParent.p_go.Get())
        {
            // This flips the wall's current state, so closing works only if the scene starts with
            // the wall in its open state.
            wall->SetActive(!wall->ActiveSelf());
        }
        break;
    }
}

void LevelObjectMinigame::FinishMinigame(int scoreToAdd)
{
    if (engine::Transform* stopper = _cameraStopperTransform.Get())
    {
        // Only the height changes: with the default 15, a stopper at y 2 ends at y 17.
        stopper->SetPosition(stopper->Position() + engine::Vector3(0.0f, 1.0f, 0.0f) * _cameraStopperYAtEnd);
    }
    LevelContentMinigame* manager = _manager.Get();
    if (manager == nullptr)
    {
        engine::LogError("level", GetObject().Path(),
                         "minigame without its content: its end is not recorded");
    }
    else
    {
        // The id and the points go in before the save is asked for, so that both are part of it. A
        // score of zero or less adds nothing, but completion is still recorded.
        manager->SaveInSO();
        if (scoreToAdd > 0)
        {
            manager->UpdateScoreAndUI(scoreToAdd);
        }
        manager->SaveToFileProcedure();
    }
    // The call goes by name and relies on the DisableMe entry RegisterLevelMethods makes for
    // LevelObjectBase.
    Invoke("DisableMe", kHideDelaySeconds);
}

} // namespace Gribo
