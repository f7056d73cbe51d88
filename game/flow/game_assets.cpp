/*
 * Reaches two run-wide things through the engine: the progress asset, which GetOrAdd creates on
 * the first request and finds by name afterwards, and the save folder, asked from the platform
 * service on each call.
 */
#include "game/flow/game_assets.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/platform_service.h"
#include "game/progress/player_data.h"

namespace Gribo {

PlayerData& PlayerDataAsset(engine::Engine& engine)
{
    return engine.GetAssets().GetOrAdd<PlayerData>(kPlayerDataAssetName);
}

std::string PersistentDataFolder(engine::Engine& engine)
{
    auto* platform = engine.GetService<engine::PlatformService>();
    if (platform == nullptr)
    {
        engine::LogError("flow", "PlayerData", "no platform: the save file has no folder and is not written");
        return {};
    }
    return platform->PersistentDataPath();
}

} // namespace Gribo
