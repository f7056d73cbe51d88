// The per-level record of collected ids is one data asset for the whole run, kept in the engine's
// asset registry under "LevelPlayedData"; each level scene binds it to its own level in turn.
#pragma once

namespace engine {
class Engine;
}

namespace Gribo {

class LevelPlayedData;

inline constexpr const char* kLevelPlayedDataAssetName = "LevelPlayedData";

/// The one LevelPlayedData of the run, made with the default file-name pattern when first asked for.
LevelPlayedData& LevelPlayedDataAsset(engine::Engine& engine);

} // namespace Gribo
