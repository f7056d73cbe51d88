/*
 * Turns a level's JSON text into a checked LevelFile, or into a report of what is wrong with it.
 * ReadLevelFile loads the text and ReadLevelText catches exceptions around ReadCheckedText, which
 * runs the steps in order: parse, map frame, map properties, tilesets, layers, level-wide checks.
 * One report goes through these steps, and many errors do not stop the reading, so a single run
 * can show several. The file is handed out only if that report holds no error at the end.
 */
#include "game/levels/level_reader.h"

#include "game/levels/level_reader_parts.h"
#include "game/levels/prefab_registry.h"
#include "game/levels/tiled_properties.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Gribo {
namespace {

using Json = nlohmann::json;

// The order matters: CharacterNamed turns the position in this list into the enum value, so
// "Hammer" becomes 3. A new name must stand at the position of its value in CharacterToFind.
const std::vector<std::string> kCharacters = {"None", "Tutorial", "Harvester", "Hammer", "Trigger", "Super"};

PropertyDecl Decl(std::string name, PropertyType type, PropertyValue value, std::string doc)
{
    PropertyDecl decl;
    decl.m_name = std::move(name);
    decl.m_type = type;
    decl.m_default = std::move(value);
    decl.m_doc = std::move(doc);
    return decl;
}

PropertyDecl CharacterDecl(std::string name, std::string doc)
{
    PropertyDecl decl = Decl(std::move(name), PropertyType::Enum, std::string("None"), std::move(doc));
    decl.m_enumValues = kCharacters;
    // Both character properties carry this type name, so they share one enum in the editor.
    decl.m_enumName = "CharacterToFind";
    return decl;
}

// Sets only the lower limit; the upper one stays infinite. Taking and returning the declaration by
// value lets it wrap a Decl call inside the lists below.
PropertyDecl Counted(PropertyDecl decl, double lowest)
{
    decl.m_min = lowest;
    return decl;
}

// Returns no value only after reporting why. The size is checked before the file is opened, so an
// oversized one is never loaded into memory.
std::optional<std::string> ReadText(const std::string& path, ValidationReport& report)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error)
    {
        report.Error(0, "", "cannot be read (" + error.message() + ")");
        return std::nullopt;
    }
    if (size > kMaxLevelFileBytes)
    {
        report.Error(0, "",
                     "is " + std::to_string(size) + " bytes, more than a level file may have (" +
                         std::to_string(kMaxLevelFileBytes) + ")");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Catches a file that could not be opened. An empty file passes, since only 'text' notes that
    // nothing was copied, and it fails later as invalid JSON.
    if (!in)
    {
        report.Error(0, "", "cannot be read");
        return std::nullopt;
    }
    return text.str();
}

CharacterToFind CharacterNamed(const std::string& name)
{
    for (size_t i = 0; i < kCharacters.size(); ++i)
    {
        if (kCharacters[i] == name)
        {
            return static_cast<CharacterToFind>(i);
        }
    }
    // A name outside the list gives None, the same as a level that sets no character.
    return CharacterToFind::None;
}

// Unlike TextAt and BoolAt, a missing field is an error here. The range is tested on 64 bits
// before narrowing, so 4294967297 is refused instead of turning into 1. On failure 'out' is left
// as it was.
bool IntField(const Json& map, const char* key, int lowest, int highest, ValidationReport& report, int& out)
{
    const Json* field = FieldAt(map, key);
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
}

// The map's frame: orthogonal, finite, 32 px tiles, a sane size.
bool ReadMapFrame(const Json& map, ValidationReport& report, LevelFile& file)
{
    // Stops at once, as the checks below would only add misleading errors about fields that
    // something other than a map cannot have.
    if (!map.is_object() || TextAt(map, "type") != "map")
    {
        report.Error(0, "", "is not a Tiled map (a JSON object with \"type\": \"map\")");
        return false;
    }
    bool ok = true;
    if (TextAt(map, "orientation") != "orthogonal")
    {
        report.Error(0, "", "the map must be orthogonal");
        ok = false;
    }
    if (BoolAt(map, "infinite", false))
    {
        report.Error(0, "", "the map must not be infinite");
        ok = false;
    }
    int tileWidth = 0;
    int tileHeight = 0;
    // Equal limits demand exactly this value. 'ok' stands last so that the call runs, and reports,
    // even after an earlier failure.
    ok = IntField(map, "tilewidth", kTilePixels, kTilePixels, report, tileWidth) && ok;
    ok = IntField(map, "tileheight", kTilePixels, kTilePixels, report, tileHeight) && ok;
    ok = IntField(map, "width", 1, kMaxMapCells, report, file.m_widthCells) && ok;
    ok = IntField(map, "height", 1, kMaxMapCells, report, file.m_heightCells) && ok;
    // One cell is one world unit, the scale ReadPlacement uses too. After a failure the numbers
    // may be unset, but the caller then drops the file.
    file.m_worldSize =
        engine::Vector2(static_cast<float>(file.m_widthCells), static_cast<float>(file.m_heightCells));
    return ok;
}

void ReadMapProperties(const Json& map, ValidationReport& report, LevelFile& file)
{
    PropertyValues values;
    const Json* properties = FieldAt(map, "properties");
    // Leaves a value for each declared property, the default where the map has none; the reads
    // below count on that.
    ReadTiledProperties(OrNull(properties), MapPropertyDecls(), 0, report, values, kLevelMapClass);
    // Name and type must match MapPropertyDecls, because std::get throws when the value holds
    // another type.
    const auto text = [&](const char* name) { return std::get<std::string>(values[name]); };
    const auto number = [&](const char* name) { return std::get<int>(values[name]); };
    LevelData::Settings& data = file.m_levelData;
    data.m_level = number("level");
    data.m_sceneName = text("sceneName");
    data.m_totalPoints = number("totalPoints");
    data.m_portalsTotal = number("portalsTotal");
    data.m_characterToFind = CharacterNamed(text("characterToFind"));
    data.m_characterRequired = CharacterNamed(text("characterRequired"));
    file.m_title = text("title");
    file.m_sky = text("sky");
    file.m_palette = text("palette");
    file.m_music = text("music");
    // The default is empty too, so a missing scene name and an empty one are caught by the same
    // test.
    if (data.m_sceneName.empty())
    {
        report.Error(0, "sceneName", "must name the level's scene");
    }
}

// Declared ahead because ReadLevelText calls it before its definition further down.
LevelReadResult ReadCheckedText(const std::string& text, const std::string& path,
                                const PrefabRegistry& registry);

} // namespace

// The list is built on the first call and kept, so the reference stays valid. A property added
// here reaches the level only if ReadMapProperties also reads it, under the same name and type.
const std::vector<PropertyDecl>& MapPropertyDecls()
{
    static const std::vector<PropertyDecl> kDecls = {
        Counted(Decl("level", PropertyType::Int, 0,
                     "the level's number: key of its save file; the first level is 0, shown as 1"),
                0),
        Decl("sceneName", PropertyType::String, std::string(), "the level's scene name, unique among levels"),
        Decl("title", PropertyType::String, std::string(), "the level's display name"),
        Counted(Decl("totalPoints", PropertyType::Int, 0,
                     "coin score that completes the level: the sum of every coin's and minigame's points"),
                0),
        Counted(Decl("portalsTotal", PropertyType::Int, 0, "number of portals placed in the level"), 0),
        CharacterDecl("characterToFind", "the character this level lets the player find"),
        CharacterDecl("characterRequired", "the character needed to start the level from the map"),
        Decl("sky", PropertyType::String, std::string("day"), "sky preset"),
        Decl("palette", PropertyType::String, std::string("meadow"), "colour palette of the bricks"),
        Decl("music", PropertyType::String, std::string("level"), "music piece played in the level"),
    };
    return kDecls;
}

const std::vector<PropertyDecl>& TilePropertyDecls()
{
    static const std::vector<PropertyDecl> kDecls = {
        Decl("look", PropertyType::String, std::string(),
             "the brick style drawn for this tile (\"\" = its surface)"),
    };
    return kDecls;
}

// Returns a null value on failure, so callers look at the report or at is_null. 'what' begins the
// message and tells a broken map from a broken tileset.
Json ParseLevelJson(const std::string& text, ValidationReport& report, const std::string& what)
{
    try
    {
        return Json::parse(text);
    }
    catch (const Json::exception& error)
    {
        // Only a parse error knows its byte position; for any other JSON exception the message
        // goes without one.
        const auto* parseError = dynamic_cast<const Json::parse_error*>(&error);
        report.Error(
            0, "",
            what + " is not valid JSON" +
                (parseError != nullptr ? " (at byte " + std::to_string(parseError->byte) + ")" : ""));
    }
    return Json();
}

// Gives null for a missing key and also when the node is not an object, so callers need not test
// that first. The pointer leads into the node and is valid only while that lives unchanged. A
// field that is present but holds JSON null gives a real pointer.
const Json* FieldAt(const Json& node, const char* key)
{
    if (!node.is_object())
    {
        return nullptr;
    }
    const auto it = node.find(key);
    return it == node.end() ? nullptr : &*it;
}

// Lets a missing field be passed or looped over like a present one: a null value has no elements
// and is neither a list nor an object.
const Json& OrNull(const Json* node)
{
    static const Json kNull;
    return node != nullptr ? *node : kNull;
}

// A field of the wrong type gives the fallback as well, without a report; a caller that cares must
// check the result.
std::string TextAt(const Json& node, const char* key, const std::string& fallback)
{
    const Json* field = FieldAt(node, key);
    return field != nullptr && field->is_string() ? field->get<std::string>() : fallback;
}

bool BoolAt(const Json& node, const char* key, bool fallback)
{
    const Json* field = FieldAt(node, key);
    return field != nullptr && field->is_boolean() ? field->get<bool>() : fallback;
}

// Turns any standard exception from the reading into an ordinary failed result, so callers need to
// look only at the report.
LevelReadResult ReadLevelText(const std::string& text, const std::string& path,
                              const PrefabRegistry& registry)
{
    try
    {
        return ReadCheckedText(text, path, registry);
    }
    catch (const std::exception& error)
    {
        // Every read is guarded; this only keeps a slip in a field read from taking the game down.
        LevelReadResult result{nullptr, ValidationReport(path)};
        // This is a new report: the messages collected before the exception are gone, and no level
        // file is set.
        result.m_report.Error(0, "", std::string("is damaged (") + error.what() + ")");
        return result;
    }
}

namespace {

LevelReadResult ReadCheckedText(const std::string& text, const std::string& path,
                                const PrefabRegistry& registry)
{
    LevelReadResult result{nullptr, ValidationReport(path)};
    ValidationReport& report = result.m_report;
    // Repeats the limit ReadText applies, because ReadLevelText can also be given text that did
    // not come from a file.
    if (text.size() > kMaxLevelFileBytes)
    {
        report.Error(0, "", "is larger than a level file may be");
        return result;
    }
    const Json map = ParseLevelJson(text, report, "the file");
    // The report is still new here, so an error in it can only mean that the parse failed.
    if (!report.Ok())
    {
        return result;
    }
    auto file = std::make_shared<LevelFile>();
    file->m_path = path;
    // The later steps cannot go on without a valid frame: ReadTileLayer divides by the width, and
    // ReadPlacement measures objects against both sizes.
    if (!ReadMapFrame(map, report, *file))
    {
        return result;
    }
    ReadMapProperties(map, report, *file);
    // Copied before the layers are read, so a level that fails further on can still be told by its
    // number and scene name.
    result.m_level = file->m_levelData.m_level;
    result.m_sceneName = file->m_levelData.m_sceneName;
    // The tilesets come first because a layer's cells are bare numbers that mean something only
    // through this table.
    const TileTable tiles = ReadTilesets(map, path, report);
    ReadLayers(map, tiles, registry, report, *file);
    // Runs only without errors so far. An object dropped by ReadObject would otherwise cause false
    // messages about counts, totals and missing references.
    if (report.Ok())
    {
        CheckLevelWide(registry, report, *file);
    }
    // Asked again because the level-wide checks may have added errors; a result with a file
    // therefore has none.
    if (report.Ok())
    {
        result.m_file = std::move(file);
    }
    return result;
}

} // namespace

LevelReadResult ReadLevelFile(const std::string& path, const PrefabRegistry& registry)
{
    // Used only when the file cannot be loaded; otherwise ReadLevelText returns a report of its
    // own for the same path.
    ValidationReport report(path);
    const std::optional<std::string> text = ReadText(path, report);
    if (!text)
    {
        return LevelReadResult{nullptr, std::move(report)};
    }
    return ReadLevelText(*text, path, registry);
}

} // namespace Gribo
