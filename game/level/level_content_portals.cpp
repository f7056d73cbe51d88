/*
 * Records a touched portal, reports its target level to the manager, plays it and then requests a
 * save.
 */
#include "game/level/level_content_portals.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/level/level_manager.h"
#include "game/level/level_object_portal.h"

namespace Gribo {

void LevelContentPortals::DoSomethingSpecificOnCollision(LevelObjectBase& levelObjectBase)
{
    auto* portal = dynamic_cast<LevelObjectPortal*>(&levelObjectBase);
    if (portal == nullptr)
    {
        engine::LogError("level", levelObjectBase.GetObject().Path(),
                         "only portals belong under a portal content: this object is ignored");
        return;
    }
    SaveID();
    LevelManager* manager = Manager();
    // A negative target means no level: with -1 the portal is recorded and activated but adds no
    // portal score, while level 0 counts.
    if (manager != nullptr && portal->GetTargetLevel() >= 0)
    {
        manager->AddToScorePortalsAndDiscoverNewLevel(portal->GetTargetLevel());
    }
    portal->ActivateMe();
    if (manager != nullptr)
    {
        manager->SaveDataToFiles();
    }
}

} // namespace Gribo
