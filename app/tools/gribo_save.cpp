// gribo-save: prints, writes and checks the game's save files (the player file and the per-level
// files), with the records' own field names in JSON.
#include "engine/platform/data_folder_lock.h"
#include "game/progress/level_played_save_file.h"
#include "game/progress/player_save_file.h"
#include "game/progress/save_file_common.h"
#include "game/progress/save_file_disk.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <variant>

namespace {

using Gribo::LevelPlayedSaveFile;
using Gribo::PlayerSaveFile;

// Floats are kept as 32-bit floats so that they print as short as they were saved (-6.3, not
// -6.300000190734863); objects keep the records' field order.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

// The three volume strings named here are the ones VolumeToJson writes and JsonFields::Volume
// reads, so all three places change together.
constexpr const char* kUsage =
    "usage: gribo-save dump FILE           print a save file as JSON\n"
    "       gribo-save write KIND FILE     write a save file from JSON read on standard input;\n"
    "                                      KIND is player or level\n"
    "       gribo-save check FILE          exit with 0 when the file reads cleanly\n"
    "       gribo-save --help\n"
    "The kind of FILE (player or level) is told by its root record. The JSON fields are those of\n"
    "the records: m_masterVolume ... m_levels for a player file, m_grabbedCoins, m_foundPortals,\n"
    "m_finishedMinigames for a level file. Non-finite volumes are the strings \"NaN\", \"Infinity\"\n"
    "and \"-Infinity\".\n";

using SaveRecord = std::variant<PlayerSaveFile, LevelPlayedSaveFile>;

/// A failure with the message for standard error.
struct ToolError
{
    std::string message;
};

// Holds either the value or the failure. Callers look for ToolError with std::get_if first,
// because std::get throws when the other alternative is held.
template <class T> using Outcome = std::variant<T, ToolError>;

// Goes from bytes to NRBF document to root class to record, and returns at the first step that
// fails. The class name of the root record picks the decoder; the file's name plays no part.
Outcome<SaveRecord> ReadSaveFile(const std::string& path)
{
    Gribo::Result<std::vector<std::uint8_t>> bytes = Gribo::SaveFileDisk().Read(path);
    if (!bytes)
    {
        return ToolError{bytes.Error().Describe()};
    }
    // The steps after Read get only bytes or a document, not the path, so the path is put into
    // their errors here before they become text.
    const auto fail = [&path](Gribo::SaveError error) {
        error.m_file = path;
        return ToolError{error.Describe()};
    };
    Gribo::Result<Gribo::NrbfDocument> document = Gribo::ReadNrbf(*bytes);
    if (!document)
    {
        return fail(document.Error());
    }
    Gribo::Result<const Gribo::NrbfClass*> root = Gribo::FindRootClass(*document);
    if (!root)
    {
        return fail(root.Error());
    }
    // Any other root class is refused before decoding, which is why the code after the level
    // branch can take the file for a player file without testing again.
    if ((*root)->m_name != Gribo::kPlayerSaveFileClass && (*root)->m_name != Gribo::kLevelPlayedSaveFileClass)
    {
        return fail(Gribo::SaveError{"", "root",
                                     "the root record is neither " +
                                         std::string(Gribo::kPlayerSaveFileClass) + " nor " +
                                         std::string(Gribo::kLevelPlayedSaveFileClass)});
    }
    if ((*root)->m_name == Gribo::kLevelPlayedSaveFileClass)
    {
        Gribo::Result<LevelPlayedSaveFile> level = Gribo::DecodeLevelPlayedSaveFile(*document);
        // The conditional needs one common type for both arms. Naming Outcome<SaveRecord> on the
        // first arm lets the ToolError from fail convert to it.
        return level ? Outcome<SaveRecord>(*level) : fail(level.Error());
    }
    Gribo::Result<PlayerSaveFile> player = Gribo::DecodePlayerSaveFile(*document);
    return player ? Outcome<SaveRecord>(*player) : fail(player.Error());
}

// JSON has no number for NaN or infinity, and the library would print them as null. As strings
// they survive a dump followed by a write, since JsonFields::Volume accepts the same three
// spellings.
Json VolumeToJson(float volume)
{
    if (std::isnan(volume))
    {
        return "NaN";
    }
    if (std::isinf(volume))
    {
        return volume > 0 ? "Infinity" : "-Infinity";
    }
    return volume;
}

// The order of the pairs is the order of the printed fields. The names must match the list in
// PlayerFromJson, which refuses unknown and missing fields, or a dump could no longer be fed back
// to write.
Json ToJson(const PlayerSaveFile& record)
{
    Json levels = Json::array();
    for (const auto& level : record.m_levels)
    {
        levels.push_back(Json(std::vector<std::int32_t>(level.begin(), level.end())));
    }
    return Json{{"m_masterVolume", VolumeToJson(record.m_masterVolume)},
                {"m_effectsVolume", VolumeToJson(record.m_effectsVolume)},
                {"m_musicVolume", VolumeToJson(record.m_musicVolume)},
                {"m_harvesterFound", record.m_harvesterFound},
                {"m_hammerFound", record.m_hammerFound},
                {"m_triggerFound", record.m_triggerFound},
                {"m_superFound", record.m_superFound},
                {"m_restartsNumber", record.m_restartsNumber},
                {"m_playedLevel", record.m_playedLevel},
                {"m_levels", levels}};
}

Json ToJson(const LevelPlayedSaveFile& record)
{
    return Json{{"m_grabbedCoins", record.m_grabbedCoins},
                {"m_foundPortals", record.m_foundPortals},
                {"m_finishedMinigames", record.m_finishedMinigames}};
}

/// One field per line, and one line per level record, so that a dump reads and diffs well.
std::string Print(const Json& object)
{
    std::string text = "{\n";
    std::size_t index = 0;
    for (const auto& [key, value] : object.items())
    {
        text += "  \"" + key + "\": ";
        // Only a list whose first element is itself a list is spread over several lines, as
        // m_levels is. A level file's integer lists stay on one line, and an empty m_levels prints
        // as [].
        if (value.is_array() && !value.empty() && value.front().is_array())
        {
            text += "[\n";
            for (std::size_t i = 0; i < value.size(); ++i)
            {
                text += "    " + value[i].dump() + (i + 1 < value.size() ? ",\n" : "\n");
            }
            text += "  ]";
        }
        else
        {
            text += value.dump();
        }
        // The index is raised before the comparison, so with three fields the first two get a
        // comma (1 < 3, 2 < 3) and the last gets none.
        text += ++index < object.size() ? ",\n" : "\n";
    }
    return text + "}\n";
}

/// Reads the JSON fields of one record, naming the path of the first bad field.
class JsonFields
{
public:
    // Refuses unknown fields up front, so a misspelt name is reported as such and not as a missing
    // field. The names must cover each field the caller goes on to read. Only a reference to the
    // object is kept, so the JSON must outlive this reader.
    JsonFields(const Json& object, std::initializer_list<const char*> names) : _object(object)
    {
        if (!object.is_object())
        {
            Fail("", "expected a JSON object");
            return;
        }
        for (const auto& [key, value] : object.items())
        {
            if (std::find_if(names.begin(), names.end(), [&key](const char* name) { return key == name; }) ==
                names.end())
            {
                Fail(key, "unknown field");
                return;
            }
        }
    }

    // Returns null after any earlier failure as well as for a missing field. The other readers
    // rely on this to do nothing once an error is set, so callers can read field after field and
    // test Error() once at the end.
    const Json* Field(const char* name)
    {
        if (_error)
        {
            return nullptr;
        }
        const auto found = _object.find(name);
        if (found == _object.end())
        {
            Fail(name, "missing field");
            return nullptr;
        }
        return &*found;
    }

    // Takes any JSON number, so a plain 1 reads as 1.0, or one of the three strings for non-finite
    // values. On failure the output keeps its old value.
    void Volume(const char* name, float& out)
    {
        const Json* value = Field(name);
        if (value == nullptr)
        {
            return;
        }
        if (value->is_number())
        {
            out = value->get<float>();
        }
        else if (*value == "NaN" || *value == "Infinity" || *value == "-Infinity")
        {
            const float infinity = std::numeric_limits<float>::infinity();
            out = *value == "NaN" ? std::numeric_limits<float>::quiet_NaN()
                                  : (*value == "Infinity" ? infinity : -infinity);
        }
        else
        {
            Fail(name, "expected a number");
        }
    }

    void Integer(const std::string& path, const Json& value, std::int32_t& out)
    {
        // Large unsigned values need their own comparison: 18446744073709551615 read as a signed
        // 64-bit number is -1 and would pass both range tests. A number written as 3.0 is refused
        // too, since it parses as a float.
        const bool isInteger = value.is_number_integer() && value.get<std::int64_t>() >= INT32_MIN &&
                               (value.is_number_unsigned() ? value.get<std::uint64_t>() <= INT32_MAX
                                                           : value.get<std::int64_t>() <= INT32_MAX);
        if (!isInteger)
        {
            Fail(path, "expected an integer from -2147483648 to 2147483647");
            return;
        }
        out = static_cast<std::int32_t>(value.get<std::int64_t>());
    }

    void Integer(const char* name, std::int32_t& out)
    {
        if (const Json* value = Field(name))
        {
            Integer(name, *value, out);
        }
    }

    // The output takes its full length first and is then filled up to the first bad element, so
    // after an error it may hold zeros that were never in the input. Elements are named by
    // position, as in m_grabbedCoins[2]. An empty array is valid and gives an empty list.
    void Integers(const std::string& path, const Json& value, std::vector<std::int32_t>& out)
    {
        if (!value.is_array())
        {
            Fail(path, "expected an array of integers");
            return;
        }
        out.assign(value.size(), 0);
        for (std::size_t i = 0; i < value.size() && !_error; ++i)
        {
            Integer(path + "[" + std::to_string(i) + "]", value[i], out[i]);
        }
    }

    void Integers(const char* name, std::vector<std::int32_t>& out)
    {
        if (const Json* value = Field(name))
        {
            Integers(name, *value, out);
        }
    }

    // Only the first failure is kept, so the message names the earliest problem in reading order.
    // An empty path stands for the whole object and leaves out the prefix. Public because
    // PlayerFromJson reports the errors of the level list itself.
    void Fail(const std::string& path, const std::string& what)
    {
        if (!_error)
        {
            _error = path.empty() ? what : path + ": " + what;
        }
    }

    const std::optional<std::string>& Error() const { return _error; }

private:
    const Json& _object;
    std::optional<std::string> _error;
};

// The fields are read without a test after each one, since the readers turn idle after the first
// failure. The record is returned only if no error was set by the end.
Outcome<SaveRecord> PlayerFromJson(const Json& json)
{
    JsonFields fields(json, {"m_masterVolume", "m_effectsVolume", "m_musicVolume", "m_harvesterFound",
                             "m_hammerFound", "m_triggerFound", "m_superFound", "m_restartsNumber",
                             "m_playedLevel", "m_levels"});
    PlayerSaveFile record;
    fields.Volume("m_masterVolume", record.m_masterVolume);
    fields.Volume("m_effectsVolume", record.m_effectsVolume);
    fields.Volume("m_musicVolume", record.m_musicVolume);
    fields.Integer("m_harvesterFound", record.m_harvesterFound);
    fields.Integer("m_hammerFound", record.m_hammerFound);
    fields.Integer("m_triggerFound", record.m_triggerFound);
    fields.Integer("m_superFound", record.m_superFound);
    fields.Integer("m_restartsNumber", record.m_restartsNumber);
    fields.Integer("m_playedLevel", record.m_playedLevel);
    const Json* levels = fields.Field("m_levels");
    if (levels != nullptr && !levels->is_array())
    {
        fields.Fail("m_levels", "expected an array of level records");
    }
    // The null test has to come first: levels is null when m_levels is missing or an earlier field
    // failed. Testing Error() on each pass ends the loop at the first bad level record.
    for (std::size_t k = 0; levels != nullptr && !fields.Error() && k < levels->size(); ++k)
    {
        const std::string path = "m_levels[" + std::to_string(k) + "]";
        std::vector<std::int32_t> values;
        fields.Integers(path, (*levels)[k], values);
        // The length must be right before the copy below, which writes from the start of a newly
        // added record without any bounds check. A longer list would run past its end, and a
        // shorter one would leave values unset by the input.
        if (!fields.Error() && values.size() != Gribo::kLevelRecordLength)
        {
            fields.Fail(path, "expected 5 integers: level, discovered on map, score, portals, is reset");
        }
        if (!fields.Error())
        {
            std::copy(values.begin(), values.end(), record.m_levels.emplace_back().begin());
        }
    }
    if (fields.Error())
    {
        return ToolError{*fields.Error()};
    }
    return record;
}

// The three lists may have any length, including none, and their lengths are not compared with
// each other.
Outcome<SaveRecord> LevelFromJson(const Json& json)
{
    JsonFields fields(json, {"m_grabbedCoins", "m_foundPortals", "m_finishedMinigames"});
    LevelPlayedSaveFile record;
    fields.Integers("m_grabbedCoins", record.m_grabbedCoins);
    fields.Integers("m_foundPortals", record.m_foundPortals);
    fields.Integers("m_finishedMinigames", record.m_finishedMinigames);
    if (fields.Error())
    {
        return ToolError{*fields.Error()};
    }
    return record;
}

// Returns the exit code, so that a command can print its message and leave in one statement.
int Fail(const std::string& message)
{
    std::fprintf(stderr, "gribo-save: %s\n", message.c_str());
    return 1;
}

int Dump(const std::string& path)
{
    Outcome<SaveRecord> record = ReadSaveFile(path);
    if (const auto* error = std::get_if<ToolError>(&record))
    {
        return Fail(error->message);
    }
    // The visit picks the ToJson overload for the record held. std::get cannot throw here, as the
    // ToolError case has already returned.
    const Json json =
        std::visit([](const auto& saved) { return ToJson(saved); }, std::get<SaveRecord>(record));
    std::fputs(Print(json).c_str(), stdout);
    return 0;
}

// Runs the same full decode as Dump, so a file that passes here can also be dumped.
int Check(const std::string& path)
{
    Outcome<SaveRecord> record = ReadSaveFile(path);
    if (const auto* error = std::get_if<ToolError>(&record))
    {
        return Fail(error->message);
    }
    if (const auto* player = std::get_if<PlayerSaveFile>(&std::get<SaveRecord>(record)))
    {
        std::printf("%s: player save file, %zu level records\n", path.c_str(), player->m_levels.size());
    }
    else
    {
        std::printf("%s: level save file\n", path.c_str());
    }
    return 0;
}

// Checks the kind before reading, so a mistyped one fails at once and does not wait for standard
// input. Parsing, conversion, encoding and the lock all come before Replace, so bad input never
// reaches the save file.
int Write(const std::string& kind, const std::string& path)
{
    if (kind != "player" && kind != "level")
    {
        return Fail("unknown kind \"" + kind + "\": expected player or level");
    }
    const std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    Json json;
    try
    {
        // Parsing throws on malformed text, and empty input counts as malformed; the catch turns
        // that into an ordinary one-line failure.
        json = Json::parse(text);
    }
    catch (const Json::parse_error& error)
    {
        return Fail("standard input: " + std::string(error.what()));
    }
    Outcome<SaveRecord> record = kind == "player" ? PlayerFromJson(json) : LevelFromJson(json);
    if (const auto* error = std::get_if<ToolError>(&record))
    {
        return Fail("standard input: " + error->message);
    }
    const std::vector<std::uint8_t> bytes = std::visit(
        [](const auto& saved) {
            // The choice has to be made at compile time: the lambda is built once for each record
            // type, and each encoder is meant for one of them. The decay strips the const
            // reference from the type of saved before it is compared.
            if constexpr (std::is_same_v<std::decay_t<decltype(saved)>, PlayerSaveFile>)
            {
                return Gribo::EncodePlayerSaveFile(saved);
            }
            else
            {
                return Gribo::EncodeLevelPlayedSaveFile(saved);
            }
        },
        std::get<SaveRecord>(record));
    // Never under a running game's feet: it would write over this file at its next save.
    engine::DataFolderLock lock;
    std::string lockError;
    // A bare file name has an empty parent path, so the current folder is locked in its place.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // Only a lock held elsewhere stops the write. When the lock fails for another reason the write
    // is still tried, and Replace reports its own errors. The lock object belongs to the whole
    // function, so it is still alive during Replace.
    if (lock.Acquire(folder.empty() ? "." : folder, &lockError) ==
        engine::DataFolderLock::Outcome::HeldElsewhere)
    {
        return Fail(path + ": not written: " + lockError);
    }
    Gribo::Status written = Gribo::SaveFileDisk().Replace(path, bytes);
    if (!written)
    {
        return Fail(written.Error().Describe());
    }
    return 0;
}

} // namespace

// Each command matches only with its exact number of arguments, so a missing or extra one falls
// through to the usage text on standard error and exit code 1. Asking for help prints the same
// text on standard output and exits with 0.
int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h"))
    {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (args.size() == 2 && args[0] == "dump")
    {
        return Dump(args[1]);
    }
    if (args.size() == 2 && args[0] == "check")
    {
        return Check(args[1]);
    }
    if (args.size() == 3 && args[0] == "write")
    {
        return Write(args[1], args[2]);
    }
    std::fputs(kUsage, stderr);
    return 1;
}
