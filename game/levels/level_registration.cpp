/*
 * Connects the level code to its callers: start-up stores the registry and the catalogue in the
 * engine's assets, while the functions that report to a stream fill a registry of their own and so
 * need no engine.
 */
#include "game/levels/level_registration.h"

#include "engine/core/asset_registry.h"
#include "engine/core/engine.h"
#include "game/levels/level_catalogue.h"
#include "game/levels/level_prefabs.h"
#include "game/levels/prefab_registry.h"
#include "game/levels/tiled_project.h"

#include <ostream>

#include <memory>

namespace Gribo {

void RegisterLevels(engine::Engine& engine)
{
    engine::AssetRegistry& assets = engine.GetAssets();
    auto& registry = assets.Add(kPrefabRegistryAsset, std::make_unique<PrefabRegistry>());
    // The order matters: the scan is given the classes to read the files with, and scenes are
    // registered from what the scan found.
    RegisterLevelPrefabs(registry);
    auto& catalogue = assets.Add(kLevelCatalogueAsset, std::make_unique<LevelCatalogue>());
    catalogue.Scan(LevelContentFolder(), registry);
    catalogue.RegisterScenes(engine.GetSceneRegistry(), registry);
}

int CheckLevelFiles(const std::vector<std::string>& files, std::ostream& out)
{
    PrefabRegistry registry;
    RegisterLevelPrefabs(registry);
    // The overload does the work; this registry lives just for the call.
    return CheckLevelFiles(files, registry, out);
}

int WriteTiledProject(const std::string& folder, std::ostream& out)
{
    PrefabRegistry registry;
    RegisterLevelPrefabs(registry);
    std::string error;
    if (!WriteTiledProjectFiles(folder, registry, error))
    {
        out << error << "\n";
        return 1;
    }
    out << folder << "/" << kTiledProjectFile << " and " << kTiledObjectTypesFile << " written\n";
    return 0;
}

} // namespace Gribo
