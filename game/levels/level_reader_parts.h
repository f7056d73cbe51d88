// Internal to the level reader: the steps one read goes through, each adding to the report.
#pragma once

#include "game/levels/level_file.h"
#include "game/levels/validation_report.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <string>

namespace Gribo {

class PrefabRegistry;

/// One tile of a tileset, by its global id.
struct TileInfo
{
    std::string m_surface;
    std::string m_look;
};
using TileTable = std::map<unsigned, TileInfo>;

/// Safe field reads: a missing field or one of another type gives the fallback, never an exception.
std::string TextAt(const nlohmann::json& node, const char* key, const std::string& fallback = {});
bool BoolAt(const nlohmann::json& node, const char* key, bool fallback);
/// The field, or null when node is no object or lacks it.
const nlohmann::json* FieldAt(const nlohmann::json& node, const char* key);
/// The node, or a null value when there is none. Never a copy: copying a json value recurses
/// through its depth, and a damaged file may nest without end.
const nlohmann::json& OrNull(const nlohmann::json* node);

/// Parses JSON text; an error (with the byte) and a discarded value on bad syntax.
nlohmann::json ParseLevelJson(const std::string& text, ValidationReport& report, const std::string& what);
/// The map's "tilesets": embedded or external (.tsj beside the map).
TileTable ReadTilesets(const nlohmann::json& map, const std::string& mapPath, ValidationReport& report);
/// Every layer, group layers included: tile layers to bricks, object layers to objects.
void ReadLayers(const nlohmann::json& map, const TileTable& tiles, const PrefabRegistry& registry,
                ValidationReport& report, LevelFile& file);
/// One Tiled object of an object layer.
void ReadObject(const nlohmann::json& node, const PrefabRegistry& registry, ValidationReport& report,
                LevelFile& file);
/// Checks that need every object: references, ids, counts, totals, per-class checks.
void CheckLevelWide(const PrefabRegistry& registry, ValidationReport& report, const LevelFile& file);

} // namespace Gribo
