// Start-up of the level files: fills the prefab registry, reads the catalogue of level files into
// the engine's asset registry and registers a scene builder for every good level.
#pragma once

#include <iosfwd>
#include <string>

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

/// `gribo --write-tiled-project FOLDER`: writes the editor's project and object types files for
/// the game's prefab classes; the exit code (0 when written).
int WriteTiledProject(const std::string& folder, std::ostream& out);

/// Builds a checked level into the scene: bricks, level frame, objects, links.
void BuildLevelScene(engine::Scene& scene, const LevelFile& file, const PrefabRegistry& registry);

} // namespace Gribo
