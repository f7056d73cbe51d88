// The editor's side of the prefab classes: the Tiled project file (enums and one class per
// prefab with its members and defaults) and the object types file that Tiled 1.8 offers in an
// object's Type box. Both are generated from the registry, so the editor and the loader agree.
#pragma once

#include <string>

namespace Gribo {

class PrefabRegistry;

inline constexpr const char* kTiledProjectFile = "gribo.tiled-project";
inline constexpr const char* kTiledObjectTypesFile = "objecttypes.json";

std::string TiledProjectText(const PrefabRegistry& registry);
std::string TiledObjectTypesText(const PrefabRegistry& registry);

/// Writes both files into the folder; false with a message in error when one cannot be written.
bool WriteTiledProjectFiles(const std::string& folder, const PrefabRegistry& registry, std::string& error);

} // namespace Gribo
