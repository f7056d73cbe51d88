/*
 * Ties text names to member functions so that delayed or animation calls made by name, such as
 * MapManager's Invoke of "PlayEffect", can reach them; it has to run before the first such call.
 */
#include "game/map/map_methods.h"

#include "engine/core/method_registry.h"
#include "game/map/island.h"
#include "game/map/map_manager.h"
#include "game/map/map_markers.h"

namespace Gribo {

void RegisterMapMethods()
{
    // The registry is shared by every engine of the process (tests make many).
    static bool registered = false;
    if (registered)
    {
        return;
    }
    registered = true;

    // The compiler checks the member pointer but not the string, so a name that differs from the
    // caller's spelling still builds.
    engine::RegisterMethod<Island>("ShowInfos", &Island::ShowInfos);
    engine::RegisterMethod<Island>("MaskInfos", &Island::MaskInfos);
    engine::RegisterMethod<Island>("CheckDisplayTriangle", &Island::CheckDisplayTriangle);
    engine::RegisterMethod<Island>("DisableTriangle", &Island::DisableTriangle);
    engine::RegisterMethod<MapManager>("SetScenePlayable", &MapManager::SetScenePlayable);
    engine::RegisterMethod<MapManager>("PlayEffect", &MapManager::PlayEffect);
    engine::RegisterMethod<InfoEventAnimationScripts>("DisableMe", &InfoEventAnimationScripts::DisableMe);
}

} // namespace Gribo
