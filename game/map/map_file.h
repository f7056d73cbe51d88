// content/map.tmj, the world map as the level editor writes it: a Tiled map like the levels (same
// tileset, same object rules) whose floor tiles are the ground the map is dragged over, with the
// islands placed by level number, the paths between them, scenery and obstacles. Its own map
// properties give the atmosphere and victory colours and the map's timings and reveal reaches. The
// reader checks the whole file; a damaged one gives a report and no MapFile.
#pragma once

#include "game/levels/level_file.h"
#include "game/levels/validation_report.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace Gribo {

class PrefabRegistry;

struct MapFile
{
    /// The ground (floor bricks) and the objects, read with the level rules.
    LevelFile m_frame;
    engine::Color m_skyTop{0.45f, 0.7f, 0.95f, 1.0f};
    engine::Color m_skyBottom{0.85f, 0.95f, 1.0f, 1.0f};
    engine::Color m_victoryColorFace{1.0f, 0.82f, 0.25f, 1.0f};
    engine::Color m_victoryColorSide{0.92f, 0.55f, 0.12f, 1.0f};
    float m_timeBeforePlaying = 0.6f;
    float m_timerLimit = 0.25f;
    float m_detectionLimit = 30.0f;
    engine::Vector3 m_islandDistances{9.0f, 0.0f, 12.0f};
    engine::Vector3 m_natureDistances{7.0f, 0.0f, 10.0f};
};

struct MapReadResult
{
    std::shared_ptr<const MapFile> m_file; ///< null when the report has errors
    ValidationReport m_report;
};

/// The class of the world map's own properties in the editor.
inline constexpr const char* kMapFileClass = "WorldMap";
/// The classes a map file may place, checked like a level's; building them is the map scene's.
const PrefabRegistry& MapPrefabs();
const std::vector<PropertyDecl>& MapFilePropertyDecls();

MapReadResult ReadMapFile(const std::string& path);
MapReadResult ReadMapText(const std::string& text, const std::string& path);

/// content/map.tmj.
std::string MapFilePath();
/// Whether the file is the world map rather than a level (its name is "map.tmj").
bool IsMapFilePath(const std::string& path);
/// `--check-level` for the map: the verdict and report written to out; true when good.
bool CheckMapFile(const std::string& path, std::ostream& out);

} // namespace Gribo
