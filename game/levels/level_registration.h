// Start-up of the level files: fills the prefab registry, reads the catalogue of level files into
// the engine's asset registry and registers a scene builder for every good level.
#pragma once

namespace engine {
class Engine;
class Scene;
} // namespace engine

namespace Gribo {

class LevelCatalogue;
class PrefabRegistry;
struct LevelFile;

/// Asset names in the engine's AssetRegistry.
inline constexpr const char* kLevelCatalogueAsset = "LevelCatalogue";
inline constexpr const char* kPrefabRegistryAsset = "PrefabRegistry";

void RegisterLevels(engine::Engine& engine);

/// Builds a checked level into the scene: bricks, level frame, objects, links.
void BuildLevelScene(engine::Scene& scene, const LevelFile& file, const PrefabRegistry& registry);

} // namespace Gribo
