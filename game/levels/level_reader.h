// Reads a Tiled map (.tmj) and checks the whole of it against the prefab classes before anything
// is built: map properties, tilesets, tile layers, objects, references, ids, counts and totals.
// A damaged or inconsistent file gives a report and no LevelFile; nothing here throws or crashes.
#pragma once

#include "game/levels/level_file.h"
#include "game/levels/validation_report.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Gribo {

class PrefabRegistry;

inline constexpr std::size_t kMaxLevelFileBytes = 16u * 1024u * 1024u;
inline constexpr int kMaxMapCells = 256;  ///< per side
inline constexpr int kTilePixels = 32;    ///< one tile = one world unit
inline constexpr int kMaxWallHeight = 16; ///< bricks in one wall stack

struct LevelReadResult
{
    std::shared_ptr<const LevelFile> m_file; ///< null when the report has errors
    ValidationReport m_report;
    /// What the map's properties said, when they could be read (a refused level is still named).
    int m_level = -1;
    std::string m_sceneName;
};

/// The class of a level's map properties in the editor.
inline constexpr const char* kLevelMapClass = "Level";
/// The map's own properties: the level's description and its look.
const std::vector<PropertyDecl>& MapPropertyDecls();
/// The properties a tile of a tileset may have.
const std::vector<PropertyDecl>& TilePropertyDecls();

LevelReadResult ReadLevelFile(const std::string& path, const PrefabRegistry& registry);
/// The same from text already read; path names the file in the report and locates its tilesets.
LevelReadResult ReadLevelText(const std::string& text, const std::string& path,
                              const PrefabRegistry& registry);

} // namespace Gribo
