// Tilesets and layers of a level map: tile layers become bricks, object layers objects.
#include "game/levels/level_reader.h"
#include "game/levels/level_reader_parts.h"
#include "game/levels/tiled_properties.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace Gribo {
namespace {

using Json = nlohmann::json;

// Cleared from a cell before its tile is looked up, so a flipped tile finds the same entry as the
// plain one: 0x80000005 becomes 5. What remains is at most 0x0FFFFFFF, the same limit ReadTilesets
// sets for a 'firstgid'.
constexpr unsigned kGidFlags = 0xF0000000u; // Tiled's flip and rotation bits
// Limit per layer: with 12 wrong cells, eight get their own message and one last line counts the
// other 4.
constexpr int kCellErrorsNamed = 8;

std::string CellText(int x, int y)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// Returns a null value when the file is unreadable, too large or not JSON, after reporting it;
// ReadTilesets skips a null tileset and goes on with the next one.
Json ReadExternalTileset(const std::string& source, const std::string& mapPath, ValidationReport& report)
{
    // A relative source counts from the map's folder, not the working directory: "levels/a.json"
    // with source "tiles/b.json" gives "levels/tiles/b.json".
    const std::filesystem::path path = std::filesystem::path(mapPath).parent_path() / source;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > kMaxLevelFileBytes)
    {
        report.Error(0, "", "tileset '" + source + "' cannot be read");
        return Json();
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return ParseLevelJson(text.str(), report, "tileset '" + source + "'");
}

// Enters only the tiles listed under "tiles". A tile that is merely counted by 'tilecount' gets no
// entry, and a cell that uses it is reported by ReadTileLayer. A bad tile is skipped and the rest
// are still read.
void ReadTiles(const Json& tileset, unsigned firstGid, const std::string& name, ValidationReport& report,
               TileTable& tiles)
{
    const Json* count = FieldAt(tileset, "tilecount");
    const Json* list = FieldAt(tileset, "tiles");
    // The type is tested before each get, which throws on a value of the wrong kind. A missing
    // 'tiles' list is allowed: the loop below then runs over a null value, which has no elements.
    if (count == nullptr || !count->is_number_integer() || count->get<std::int64_t>() < 0 ||
        count->get<std::int64_t>() > 65536 || (list != nullptr && !list->is_array()))
    {
        report.Error(0, "", "tileset '" + name + "' has no valid 'tilecount' and 'tiles'");
        return;
    }
    const auto tileCount = count->get<unsigned>();
    for (const Json& tile : OrNull(list))
    {
        const Json* id = FieldAt(tile, "id");
        // Ids below the tile count keep every gid entered here within the tileset's own range,
        // firstGid to firstGid + tilecount - 1.
        if (id == nullptr || !id->is_number_integer() || id->get<std::int64_t>() < 0 ||
            id->get<std::int64_t>() >= tileCount)
        {
            report.Error(0, "",
                         "tileset '" + name + "' has a tile with an id outside 0.." +
                             std::to_string(tileCount - 1));
            continue;
        }
        // Tiled 1.8 keeps a tile's class in "type", later versions in "class".
        TileInfo info;
        info.m_surface = TextAt(tile, "class", TextAt(tile, "type"));
        // Property errors go to a report of their own first, so that each can be copied to the
        // real one with the tileset and tile it belongs to.
        ValidationReport tileReport(report.File());
        PropertyValues values;
        const Json* properties = FieldAt(tile, "properties");
        ReadTiledProperties(OrNull(properties), TilePropertyDecls(), 0, tileReport, values, "Tile");
        for (const std::string& line : tileReport.Lines())
        {
            // Cuts the line after its first ": ", so the new prefix takes the place of the old
            // one.
            report.Error(0, "",
                         "tileset '" + name + "' tile " + std::to_string(id->get<int>()) + ": " +
                             line.substr(line.find(": ") + 2));
        }
        // Relies on ReadTiledProperties leaving a string under "look", the name and type in
        // TilePropertyDecls; std::get throws on another type.
        info.m_look = std::get<std::string>(values["look"]);
        if (info.m_look.empty())
        {
            info.m_look = info.m_surface;
        }
        // The key is the number the map's cells use: firstgid 101 and id 4 give 105. If two
        // tilesets overlap, the later one replaces the entry.
        tiles[firstGid + id->get<unsigned>()] = info;
    }
}

// One tile layer: its cells (gid per cell) into bricks.
void ReadTileLayer(const Json& layer, const std::string& name, const TileTable& tiles,
                   ValidationReport& report, LevelFile& file, std::set<std::pair<int, int>>& floorCells,
                   std::set<std::pair<int, int>>& wallCells)
{
    const std::string where = "layer '" + name + "': ";
    // The default 0 lies outside the allowed 1 to kMaxWallHeight, so 0 can stand for a layer
    // without a height, which is a floor.
    PropertyDecl heightDecl;
    heightDecl.m_name = "height";
    heightDecl.m_type = PropertyType::Int;
    heightDecl.m_default = 0;
    heightDecl.m_min = 1;
    heightDecl.m_max = kMaxWallHeight;
    const Json* properties = FieldAt(layer, "properties");
    ValidationReport layerReport(report.File());
    PropertyValues values;
    ReadTiledProperties(OrNull(properties), {heightDecl}, 0, layerReport, values, "Layer");
    for (const std::string& line : layerReport.Lines())
    {
        // Keeps the line from the word "property" on. The messages of ReadTiledProperties must
        // contain that word, since substr throws when find has no match.
        report.Error(0, "", where + line.substr(line.find("property")));
    }
    const int height = std::get<int>(values["height"]);
    const Json* data = FieldAt(layer, "data");
    const size_t cellCount = static_cast<size_t>(file.m_widthCells) * static_cast<size_t>(file.m_heightCells);
    // A missing 'encoding' counts as CSV, the form in which the cells are a plain JSON list.
    if (!TextAt(layer, "encoding", "csv").starts_with("csv"))
    {
        report.Error(0, "", where + "must be stored as CSV (Map > Map Properties > Tile Layer Format)");
        return;
    }
    // The loop below indexes the list without further checks, so its length must match exactly: a
    // 30 by 20 map needs 600 cells.
    if (data == nullptr || !data->is_array() || data->size() != cellCount)
    {
        report.Error(0, "", where + "'data' must list " + std::to_string(cellCount) + " cells");
        return;
    }
    // Floors and walls are tracked apart, so a wall may share a cell with a floor but not with
    // another wall. Both sets last for the whole map, across layers and groups.
    std::set<std::pair<int, int>>& taken = height == 0 ? floorCells : wallCells;
    // A wrong tileset spoils every cell: name a few, count the rest.
    int cellErrors = 0;
    // Counts every wrong cell but reports only the first few; the line after the loop uses the
    // full count.
    const auto cellError = [&](int x, int y, const std::string& what) {
        if (++cellErrors <= kCellErrorsNamed)
        {
            report.Error(0, "", where + "cell " + CellText(x, y) + what);
        }
    };
    for (size_t i = 0; i < cellCount; ++i)
    {
        const Json& cell = (*data)[i];
        // Cells are stored row by row: on a map 30 cells wide, index 65 is x 5, y 2.
        const int x = static_cast<int>(i % static_cast<size_t>(file.m_widthCells));
        const int y = static_cast<int>(i / static_cast<size_t>(file.m_widthCells));
        // The parser stores non-negative whole numbers as unsigned, so those up to 32 bits pass
        // directly. The inner test refuses fractions, text, negative and larger numbers, and lets
        // through only a zero held as a signed integer.
        if (!cell.is_number_unsigned() || cell.get<std::uint64_t>() > 0xFFFFFFFFu)
        {
            if (!cell.is_number_integer() || cell.get<std::int64_t>() != 0)
            {
                cellError(x, y, " is not a tile id");
                continue;
            }
        }
        const unsigned gid = static_cast<unsigned>(cell.get<std::uint64_t>()) & ~kGidFlags;
        // Zero is Tiled's empty cell: no brick, and the cell stays free for another layer.
        if (gid == 0)
        {
            continue;
        }
        const auto tile = tiles.find(gid);
        // A known tile without a surface is refused like an unknown one, since the brick would
        // have no surface to carry.
        if (tile == tiles.end() || tile->second.m_surface.empty())
        {
            cellError(x, y, " holds tile " + std::to_string(gid) + ", which no tileset gives a surface type");
            continue;
        }
        // Each cell is visited once per layer, so a failed insert means an earlier layer of the
        // same kind filled it. The earlier brick stays.
        if (!taken.insert({x, y}).second)
        {
            cellError(x, y,
                      std::string(" already has a ") + (height == 0 ? "floor" : "wall") +
                          " brick in another layer");
            continue;
        }
        // A floor gets 0 and 1 as its third and fourth values, a wall 1 and the layer's height:
        // height 3 gives 1 and 3.
        file.m_bricks.push_back(LevelBrick{x, y, height == 0 ? 0 : 1, height == 0 ? 1 : height,
                                           tile->second.m_surface, tile->second.m_look});
    }
    if (cellErrors > kCellErrorsNamed)
    {
        report.Error(
            0, "", where + "and " + std::to_string(cellErrors - kCellErrorsNamed) + " more cells like these");
    }
}

// Calls itself for groups, passing the same cell sets down, so two bricks in one cell are found
// even when their layers sit in different groups.
void ReadLayerList(const Json& layers, int depth, const TileTable& tiles, const PrefabRegistry& registry,
                   ValidationReport& report, LevelFile& file, std::set<std::pair<int, int>>& floorCells,
                   std::set<std::pair<int, int>>& wallCells)
{
    // The depth starts at 0 and grows by one per group: eight nested groups are read, a ninth is
    // refused. This bounds the recursion on a hostile or broken map.
    if (!layers.is_array() || depth > 8)
    {
        report.Error(0, "", "'layers' must be a list");
        return;
    }
    for (const Json& layer : layers)
    {
        const std::string type = TextAt(layer, "type");
        const std::string name = TextAt(layer, "name");
        if (type == "tilelayer")
        {
            ReadTileLayer(layer, name, tiles, report, file, floorCells, wallCells);
        }
        else if (type == "objectgroup")
        {
            const Json* objects = FieldAt(layer, "objects");
            if (objects == nullptr || !objects->is_array())
            {
                report.Error(0, "", "layer '" + name + "': 'objects' must be a list");
                continue;
            }
            for (const Json& object : *objects)
            {
                // References between objects are not followed here, because the target may stand
                // later in the file or in another layer; CheckLevelWide does it at the end.
                ReadObject(object, registry, report, file);
            }
        }
        else if (type == "group")
        {
            const Json* inner = FieldAt(layer, "layers");
            ReadLayerList(OrNull(inner), depth + 1, tiles, registry, report, file, floorCells, wallCells);
        }
        else if (type != "imagelayer")
        {
            report.Error(0, "", "layer '" + name + "' is of an unknown kind");
        }
    }
}

} // namespace

// Builds one table for all tilesets, keyed by gid, which ReadLayers needs before it can turn a
// cell into a brick. A faulty entry is reported and skipped, so the others are still checked.
TileTable ReadTilesets(const Json& map, const std::string& mapPath, ValidationReport& report)
{
    TileTable tiles;
    const Json* tilesets = FieldAt(map, "tilesets");
    if (tilesets == nullptr || !tilesets->is_array())
    {
        report.Error(0, "", "'tilesets' must be a list");
        return tiles;
    }
    for (const Json& entry : *tilesets)
    {
        const Json* firstGid = FieldAt(entry, "firstgid");
        // Zero is taken by the empty cell, and a number above 0x0FFFFFFF would reach into the flag
        // bits that are cleared from cells.
        if (firstGid == nullptr || !firstGid->is_number_integer() || firstGid->get<std::int64_t>() < 1 ||
            firstGid->get<std::int64_t>() > 0x0FFFFFFF)
        {
            report.Error(0, "", "a tileset without a valid 'firstgid'");
            continue;
        }
        const std::string source = TextAt(entry, "source");
        Json external;
        if (!source.empty())
        {
            external = ReadExternalTileset(source, mapPath, report);
        }
        // Refers to one of the two without a copy, so 'external' is declared outside the if to
        // live as long as the reference.
        const Json& tileset = source.empty() ? entry : external;
        if (!tileset.is_null())
        {
            ReadTiles(tileset, firstGid->get<unsigned>(), source.empty() ? TextAt(entry, "name") : source,
                      report, tiles);
        }
    }
    return tiles;
}

void ReadLayers(const Json& map, const TileTable& tiles, const PrefabRegistry& registry,
                ValidationReport& report, LevelFile& file)
{
    const Json* layers = FieldAt(map, "layers");
    std::set<std::pair<int, int>> floorCells;
    std::set<std::pair<int, int>> wallCells;
    ReadLayerList(OrNull(layers), 0, tiles, registry, report, file, floorCells, wallCells);
    // Only cells that became floor bricks are in the set, so a floor layer that is empty or has
    // nothing but unknown tiles fails here too.
    if (floorCells.empty())
    {
        report.Error(0, "", "has no floor: a tile layer without a 'height' property, with bricks on it");
    }
}

} // namespace Gribo
