/*
 * Declares what a world map may contain and turns the JSON text of one into a checked MapFile.
 * ReadMapFile limits the size and hands the text to ReadMapText, which wraps ReadChecked and turns
 * exceptions into a report. ReadChecked works in a fixed order: frame, map properties, tilesets,
 * layers, then the checks that need the whole map. Problems gather in one ValidationReport, and
 * the file is handed out only when that report is still free of errors. The declarations and the
 * registry are built on first use and shared by later reads.
 */
#include "game/map/map_file.h"

#include "engine/platform/content_folder.h"
#include "game/levels/level_reader.h"
#include "game/levels/level_reader_parts.h"
#include "game/levels/prefab_registry.h"
#include "game/levels/tiled_properties.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>

namespace Gribo {
namespace {

using Json = nlohmann::json;

// A declaration that names no range gets -1e9 to 1e9, wide enough to leave ordinary numbers
// unrestricted; colours and enums simply carry these bounds along.
PropertyDecl Decl(std::string name, PropertyType type, PropertyValue value, std::string doc,
                  double lowest = -1e9, double highest = 1e9)
{
    PropertyDecl decl;
    decl.m_name = std::move(name);
    decl.m_type = type;
    decl.m_default = std::move(value);
    decl.m_min = lowest;
    decl.m_max = highest;
    decl.m_doc = std::move(doc);
    return decl;
}

PrefabClass IslandClass()
{
    PrefabClass c;
    c.m_name = "Island";
    c.m_doc = "The island of one level: shown once the level is discovered, tapped to reveal or start it.";
    c.m_properties = {
        Decl("level", PropertyType::Int, 0, "the level's number (its map property 'level'; the first is 0)",
             0, 255),
        Decl("effectColor", PropertyType::Color, engine::Color(1.0f, 0.9f, 0.45f, 1.0f),
             "tint of the reveal effect over this island"),
        Decl("atmosphereColor", PropertyType::Color, engine::Color(1.0f, 0.97f, 0.8f, 0.45f),
             "colour of the island's atmosphere; its alpha pulses when the level starts"),
        Decl("activateDelay", PropertyType::Float, 0.3f,
             "seconds between the launching tap and the level's loading", 0.0, 10.0),
    };
    // Uniqueness can't be judged from one object, so this check is given the whole file as well.
    c.m_checkInLevel = [](const LevelObject& object, const LevelFile& file, ValidationReport& report) {
        for (const LevelObject& other : file.m_objects)
        {
            // Comparing only with lower ids skips the object itself and reports a pair once: if
            // islands 4 and 9 both have level 2, the error falls on 9 and names 4. A third
            // duplicate with id 12 would get two errors, one for each earlier island.
            if (other.m_class == "Island" && other.m_id < object.m_id &&
                other.Int("level") == object.Int("level"))
            {
                report.Error(object.m_id, "level",
                             "level " + std::to_string(object.Int("level")) + " already has island " +
                                 std::to_string(other.m_id));
            }
        }
    };
    return c;
}

PrefabClass PathClass()
{
    PrefabClass c;
    c.m_name = "Path";
    c.m_doc = "The dotted way from one island to the next, shown once the island it leads to is discovered.";
    c.m_properties = {
        ObjectProperty("from", "Island", true, "the island the path starts at"),
        ObjectProperty("to", "Island", true, "the island the path leads to"),
    };
    // Looks at a single path, so two paths joining the same pair of islands are not compared with
    // each other here.
    c.m_check = [](const LevelObject& object, ValidationReport& report) {
        if (object.Object("from") == object.Object("to"))
        {
            report.Error(object.m_id, "to", "leads back to the island it starts at");
        }
    };
    return c;
}

PrefabClass SceneryClass()
{
    PrefabClass c;
    c.m_name = "Scenery";
    c.m_doc = "A tree, rock, bush or flower of the map: grows in near the camera, shrinks away far from it.";
    PropertyDecl kind = Decl("kind", PropertyType::Enum, std::string("tree"), "what stands there");
    // Decl has no parameter for an enum's choices, so this property is built first and completed
    // here. The default given above has to stay one of these names.
    kind.m_enumValues = {"tree", "pine", "rock", "bush", "flower"};
    c.m_properties = {
        kind,
        Decl("scale", PropertyType::Float, 1.0f, "full size", 0.1, 5.0),
        Decl("growingSpeed", PropertyType::Float, 2.5f, "curve time per second of growing and shrinking", 0.1,
             20.0),
    };
    return c;
}

PrefabClass ObstacleClass()
{
    PrefabClass c;
    c.m_name = "Obstacle";
    c.m_doc = "A rectangle the camera's target may not enter, though it lies over ground.";
    c.m_check = [](const LevelObject& object, ValidationReport& report) {
        // Both sides must be positive: a shape of 3 by 0 covers no area and is refused.
        if (object.m_size.x <= 0.0f || object.m_size.y <= 0.0f)
        {
            report.Error(object.m_id, "", "must be a rectangle");
        }
    };
    return c;
}

// Packs two separate float properties into one vector, so reaches of 9 and 12 become (9, 0, 12). A
// missing name or a value that isn't a float throws, so call it only with values that were read
// without errors.
engine::Vector3 Reach(const PropertyValues& values, const char* x, const char* z)
{
    return engine::Vector3(std::get<float>(values.at(x)), 0.0f, std::get<float>(values.at(z)));
}

// Checks the map's outer fields and fills in its size. After the first test the remaining ones all
// run, so one read can list several wrong fields; false tells the caller to stop before tilesets
// and layers.
bool ReadFrame(const Json& map, ValidationReport& report, LevelFile& file)
{
    // Returns at once because the lookups below need a JSON object.
    if (!map.is_object() || TextAt(map, "type") != "map")
    {
        report.Error(0, "", "is not a Tiled map (a JSON object with \"type\": \"map\")");
        return false;
    }
    const auto whole = [&](const char* key, int lowest, int highest, int& out) {
        const Json* field = FieldAt(map, key);
        // The range is tested on the 64-bit value before it is narrowed to int, so 4294967297 is
        // refused instead of being cut down to 1. A number written as 32.0 is refused too, since
        // JSON parsing keeps it as a floating-point value.
        if (field == nullptr || !field->is_number_integer() || field->get<std::int64_t>() < lowest ||
            field->get<std::int64_t>() > highest)
        {
            report.Error(0, "",
                         std::string("'") + key + "' must be a whole number from " + std::to_string(lowest) +
                             " to " + std::to_string(highest));
            return false;
        }
        out = field->get<int>();
        return true;
    };
    int tile = 0;
    bool ok = TextAt(map, "orientation") == "orthogonal" && !BoolAt(map, "infinite", false);
    if (!ok)
    {
        report.Error(0, "", "the map must be orthogonal and finite");
    }
    // The call stands before "&& ok" so that an earlier failure doesn't short-circuit it and hide
    // its message. Equal bounds demand exactly kTilePixels, and the value read into tile is not
    // used further.
    ok = whole("tilewidth", kTilePixels, kTilePixels, tile) && ok;
    ok = whole("tileheight", kTilePixels, kTilePixels, tile) && ok;
    ok = whole("width", 1, kMaxMapCells, file.m_widthCells) && ok;
    ok = whole("height", 1, kMaxMapCells, file.m_heightCells) && ok;
    // One cell is one world unit, so a map of 40 by 25 cells measures 40 by 25.
    file.m_worldSize =
        engine::Vector2(static_cast<float>(file.m_widthCells), static_cast<float>(file.m_heightCells));
    return ok;
}

// The result starts without a file and receives one only at the very end, so each early return
// gives the caller a null file along with the reasons.
MapReadResult ReadChecked(const std::string& text, const std::string& path)
{
    MapReadResult result{nullptr, ValidationReport(path)};
    ValidationReport& report = result.m_report;
    // ReadMapText can be called with text that never came from disk, so the limit is applied here
    // as well as in ReadMapFile.
    if (text.size() > kMaxLevelFileBytes)
    {
        report.Error(0, "", "is larger than a map file may be");
        return result;
    }
    const Json map = ParseLevelJson(text, report, "the file");
    if (!report.Ok())
    {
        return result;
    }
    auto file = std::make_shared<MapFile>();
    file->m_frame.m_path = path;
    file->m_frame.m_title = "World map";
    if (!ReadFrame(map, report, file->m_frame))
    {
        return result;
    }
    PropertyValues values;
    ReadTiledProperties(OrNull(FieldAt(map, "properties")), MapFilePropertyDecls(), 0, report, values,
                        kMapFileClass);
    // Reach and the lookups here use at(), which throws on a missing name. That exception would
    // replace the collected errors with a single "is damaged" line, so the values are taken only
    // from a clean read.
    if (report.Ok())
    {
        file->m_skyTop = std::get<engine::Color>(values.at("skyTop"));
        file->m_skyBottom = std::get<engine::Color>(values.at("skyBottom"));
        file->m_victoryColorFace = std::get<engine::Color>(values.at("victoryColorFace"));
        file->m_victoryColorSide = std::get<engine::Color>(values.at("victoryColorSide"));
        file->m_timeBeforePlaying = std::get<float>(values.at("timeBeforePlaying"));
        file->m_timerLimit = std::get<float>(values.at("timerLimit"));
        file->m_detectionLimit = std::get<float>(values.at("detectionLimit"));
        file->m_islandDistances = Reach(values, "islandReachX", "islandReachZ");
        file->m_natureDistances = Reach(values, "sceneryReachX", "sceneryReachZ");
    }
    // Tilesets and layers are read even when a map property was wrong, so that their errors appear
    // in the same report.
    const TileTable tiles = ReadTilesets(map, path, report);
    ReadLayers(map, tiles, MapPrefabs(), report, file->m_frame);
    // Checks across objects wait until everything before them has passed, so they compare only
    // values that were read properly.
    if (report.Ok())
    {
        CheckLevelWide(MapPrefabs(), report, file->m_frame);
    }
    // Asked last and only of a map without other errors, so a failed layer doesn't also draw a
    // complaint about absent ground.
    if (report.Ok() && file->m_frame.m_bricks.empty())
    {
        report.Error(0, "", "has no ground: paint floor tiles where the map may be dragged");
    }
    if (report.Ok())
    {
        // From here on the file is shared as const, so its holders can read it but not change it.
        result.m_file = std::move(file);
    }
    return result;
}

} // namespace

// ReadChecked looks these properties up by the same strings. Renaming one here alone makes its
// at() throw, and then every map that gets that far is reported as damaged.
const std::vector<PropertyDecl>& MapFilePropertyDecls()
{
    static const std::vector<PropertyDecl> kDecls = {
        Decl("skyTop", PropertyType::Color, engine::Color(0.38f, 0.66f, 0.95f, 1.0f),
             "the map sky's top colour"),
        Decl("skyBottom", PropertyType::Color, engine::Color(0.86f, 0.95f, 1.0f, 1.0f),
             "the map sky's bottom colour"),
        Decl("victoryColorFace", PropertyType::Color, engine::Color(1.0f, 0.82f, 0.25f, 1.0f),
             "face of a number block once every goal of its level is reached"),
        Decl("victoryColorSide", PropertyType::Color, engine::Color(0.92f, 0.55f, 0.12f, 1.0f),
             "sides of that number block"),
        Decl("timeBeforePlaying", PropertyType::Float, 0.6f, "seconds before the islands take taps", 0.0,
             10.0),
        Decl("timerLimit", PropertyType::Float, 0.25f, "seconds from which a press counts as a drag", 0.01,
             5.0),
        Decl("detectionLimit", PropertyType::Float, 30.0f,
             "distance within which objects are revealed or hidden", 1.0, 500.0),
        Decl("islandReachX", PropertyType::Float, 9.0f, "islands show within this x distance of the camera",
             0.1, 500.0),
        Decl("islandReachZ", PropertyType::Float, 12.0f, "islands show within this z distance", 0.1, 500.0),
        Decl("sceneryReachX", PropertyType::Float, 7.0f, "scenery shows within this x distance", 0.1, 500.0),
        Decl("sceneryReachZ", PropertyType::Float, 10.0f, "scenery shows within this z distance", 0.1, 500.0),
    };
    return kDecls;
}

const PrefabRegistry& MapPrefabs()
{
    // The lambda fills the registry inside the static's initialiser, so no caller can see it half
    // built. A new map class has to be added here before the layer reading and level-wide checks
    // can know it.
    static const PrefabRegistry kRegistry = [] {
        PrefabRegistry registry;
        registry.Add(IslandClass());
        registry.Add(PathClass());
        registry.Add(SceneryClass());
        registry.Add(ObstacleClass());
        return registry;
    }();
    return kRegistry;
}

// The JSON library, at() and std::get signal bad data by throwing. The report made in the handler
// is a new one, so errors collected before the exception are lost and only its own text remains.
MapReadResult ReadMapText(const std::string& text, const std::string& path)
{
    try
    {
        return ReadChecked(text, path);
    }
    catch (const std::exception& error)
    {
        MapReadResult result{nullptr, ValidationReport(path)};
        result.m_report.Error(0, "", std::string("is damaged (") + error.what() + ")");
        return result;
    }
}

MapReadResult ReadMapFile(const std::string& path)
{
    std::error_code error;
    // The overload with an error code reports a missing file through error instead of throwing.
    // Asking for the size first keeps an oversized file from being loaded into memory.
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > kMaxLevelFileBytes)
    {
        MapReadResult result{nullptr, ValidationReport(path)};
        result.m_report.Error(0, "", error ? "cannot be read (" + error.message() + ")" : "is too large");
        return result;
    }
    // Binary mode keeps the bytes as they are on disk, without newline translation on Windows.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return ReadMapText(text.str(), path);
}

std::string MapFilePath()
{
    return engine::ContentPath("map.tmj");
}

bool IsMapFilePath(const std::string& path)
{
    // Only the last part of the path counts and case matters: "maps/map.tmj" matches, "Map.tmj"
    // and "map.tmj.bak" don't.
    return std::filesystem::path(path).filename() == "map.tmj";
}

bool CheckMapFile(const std::string& path, std::ostream& out)
{
    const MapReadResult result = ReadMapFile(path);
    if (!result.m_file)
    {
        out << result.m_report.Text();
        return false;
    }
    int islands = 0;
    for (const LevelObject& object : result.m_file->m_frame.m_objects)
    {
        islands += object.m_class == "Island" ? 1 : 0;
    }
    out << path << ": ok (world map, " << islands << " islands)\n";
    return true;
}

} // namespace Gribo
