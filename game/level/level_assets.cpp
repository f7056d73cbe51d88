/*
 * Fetches the shared LevelPlayedData from the engine's assets by name, adding it when absent.
 */
#include "game/level/level_assets.h"

#include "engine/core/engine.h"
#include "game/progress/level_played_data.h"

namespace Gribo {

LevelPlayedData& LevelPlayedDataAsset(engine::Engine& engine)
{
    return engine.GetAssets().GetOrAdd<LevelPlayedData>(kLevelPlayedDataAssetName);
}

} // namespace Gribo
