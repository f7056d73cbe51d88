// The run-wide data every scene shares: the progress asset, kept in the engine's asset registry
// under "PlayerData", and the persistent data folder its save file lives in.
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace Gribo {

class PlayerData;

inline constexpr const char* kPlayerDataAssetName = "PlayerData";

/// The one PlayerData of the run, made with the authored first-run values when first asked for.
PlayerData& PlayerDataAsset(engine::Engine& engine);
/// The platform's persistent data folder (no trailing separator); empty without a platform.
std::string PersistentDataFolder(engine::Engine& engine);

} // namespace Gribo
