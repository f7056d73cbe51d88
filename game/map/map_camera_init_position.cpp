/*
 * Searches the island list for the level last played and moves both the target and the camera to
 * that island's position, all within one Awake; either object may be missing and the other is
 * still placed.
 */
#include "game/map/map_camera_init_position.h"

#include "engine/core/scene_object.h"
#include "game/flow/game_assets.h"
#include "game/map/all_islands.h"
#include "game/map/island.h"
#include "game/progress/player_data.h"

namespace Gribo {

void MapCameraInitPosition::Awake()
{
    const PlayerData& player = _s.m_playerData != nullptr ? *_s.m_playerData : PlayerDataAsset(GetEngine());
    engine::Vector3 at(0.0f);
    if (const AllIslands* all = _s.m_allIslands.Get())
    {
        for (const engine::Ref<Island>& ref : all->m_allIslands)
        {
            const Island* island = ref.Get();
            // Empty references are passed over, and the first island with the right level wins, so
            // list order decides between duplicates.
            if (island != nullptr && island->GetIslandLevel() == player.p_playedLevel())
            {
                at = island->GetTransformPosition();
                break;
            }
        }
    }
    if (engine::SceneObject* target = _s.m_rayTargetTransform.Get())
    {
        target->GetTransform().SetPosition(at);
    }
    if (engine::SceneObject* camera = _s.m_cameraTransform.Get())
    {
        camera->GetTransform().SetPosition(at);
    }
    SetEnabled(false);
}

} // namespace Gribo
