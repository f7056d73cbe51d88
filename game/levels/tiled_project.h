// The editor's side of the prefab classes: the Tiled project file (enums and one class per
// prefab with its members and defaults) and the object types file that Tiled 1.8 offers in an
// object's Type box. Both are generated from the registries of the levels and of the world map,
// so the editor and the loaders agree.
#pragma once

#include "game/levels/level_file.h"

#include <span>
#include <string>
#include <vector>

namespace Gribo {

class PrefabRegistry;

inline constexpr const char* kTiledProjectFile = "gribo.tiled-project";
inline constexpr const char* kTiledObjectTypesFile = "objecttypes.json";

/// What one kind of map file offers in the editor: the class of its map properties and the
/// classes its objects may have. Class names are unique across the kinds of one project.
struct TiledFileClasses
{
    std::string m_mapClass;
    const std::vector<PropertyDecl>* m_mapProperties = nullptr;
    const PrefabRegistry* m_objects = nullptr;
};

/// The game's kinds: a level with the level classes of the registry, then the world map.
std::vector<TiledFileClasses> GameTiledFiles(const PrefabRegistry& levels);

std::string TiledProjectText(std::span<const TiledFileClasses> files);
std::string TiledObjectTypesText(std::span<const TiledFileClasses> files);

/// Writes both files for GameTiledFiles(levels) into the folder; false with a message in error
/// when one cannot be written.
bool WriteTiledProjectFiles(const std::string& folder, const PrefabRegistry& levels, std::string& error);

} // namespace Gribo
