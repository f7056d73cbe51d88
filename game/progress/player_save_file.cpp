/*
 * Converts a PlayerSaveFile to NRBF bytes and back. Encoding writes the prologue, the root class
 * with its values, and then the level arrays, which the root reaches through object ids. Decoding
 * first parses the bytes into an object graph and then fetches the members by name, so member
 * order matters only for writing. An error from either step is returned in place of a record.
 */
#include "game/progress/player_save_file.h"

#include "game/progress/save_file_common.h"

#include <algorithm>

namespace Gribo {
namespace {

// Encoding declares m_levels with this name and decoding refuses any other, so both share the
// constant.
constexpr std::string_view kLevelsClass = "System.Int32[][]";
constexpr std::int32_t kLevelsArrayId = 3;
// Level k gets the id 4 + k, so three levels take 4, 5 and 6. No other object in the stream may
// use an id from here up.
constexpr std::int32_t kFirstLevelRecordId = 4;

// The values in the stream carry no names, so EncodePlayerSaveFile must write them in exactly this
// order and with these types. The number of entries is also the member count that decoding
// demands.
constexpr NrbfMemberInfo kMembers[] = {
    {"m_masterVolume", NrbfBinaryType::Primitive, NrbfPrimitiveType::Single, {}},
    {"m_effectsVolume", NrbfBinaryType::Primitive, NrbfPrimitiveType::Single, {}},
    {"m_musicVolume", NrbfBinaryType::Primitive, NrbfPrimitiveType::Single, {}},
    {"m_harvesterFound", NrbfBinaryType::Primitive, NrbfPrimitiveType::Int32, {}},
    {"m_hammerFound", NrbfBinaryType::Primitive, NrbfPrimitiveType::Int32, {}},
    {"m_triggerFound", NrbfBinaryType::Primitive, NrbfPrimitiveType::Int32, {}},
    {"m_superFound", NrbfBinaryType::Primitive, NrbfPrimitiveType::Int32, {}},
    {"m_restartsNumber", NrbfBinaryType::Primitive, NrbfPrimitiveType::Int32, {}},
    {"m_playedLevel", NrbfBinaryType::Primitive, NrbfPrimitiveType::Int32, {}},
    {"m_levels", NrbfBinaryType::SystemClass, NrbfPrimitiveType::Int32, kLevelsClass},
};

} // namespace

std::vector<std::uint8_t> EncodePlayerSaveFile(const PlayerSaveFile& record)
{
    NrbfWriter writer;
    WriteSaveFilePrologue(writer);
    writer.ClassWithMembersAndTypes(kSaveRootId, kPlayerSaveFileClass, kMembers, kSaveLibraryId);
    writer.Single(record.m_masterVolume);
    writer.Single(record.m_effectsVolume);
    writer.Single(record.m_musicVolume);
    writer.Int32(record.m_harvesterFound);
    writer.Int32(record.m_hammerFound);
    writer.Int32(record.m_triggerFound);
    writer.Int32(record.m_superFound);
    writer.Int32(record.m_restartsNumber);
    writer.Int32(record.m_playedLevel);
    // Only the id goes here; the array itself is a later record with the same id.
    writer.MemberReference(kLevelsArrayId);

    const auto count = static_cast<std::int32_t>(record.m_levels.size());
    writer.BinaryArrayOfPrimitiveArrays(kLevelsArrayId, NrbfBinaryArrayType::Jagged, count,
                                        NrbfPrimitiveType::Int32);
    // The outer array's elements must directly follow its header, so all references come first and
    // the arrays they name come after. With no levels both loops are skipped and an array of
    // length 0 remains.
    for (std::int32_t k = 0; k < count; ++k)
    {
        writer.MemberReference(kFirstLevelRecordId + k);
    }
    for (std::int32_t k = 0; k < count; ++k)
    {
        writer.ArraySinglePrimitiveInt32(kFirstLevelRecordId + k,
                                         record.m_levels[static_cast<std::size_t>(k)]);
    }
    writer.MessageEnd();
    return writer.Take();
}

Result<PlayerSaveFile> DecodePlayerSaveFile(const NrbfDocument& document)
{
    Result<const NrbfClass*> root = FindRootClass(document);
    if (!root)
    {
        return root.Error();
    }
    // A wrong class name or member count is already recorded here. The reads below then do
    // nothing, so one error check after the last of them is enough.
    NrbfRecordFields fields(document, **root, kPlayerSaveFileClass, std::size(kMembers));
    PlayerSaveFile record;
    fields.Read("m_masterVolume", record.m_masterVolume);
    fields.Read("m_effectsVolume", record.m_effectsVolume);
    fields.Read("m_musicVolume", record.m_musicVolume);
    fields.Read("m_harvesterFound", record.m_harvesterFound);
    fields.Read("m_hammerFound", record.m_hammerFound);
    fields.Read("m_triggerFound", record.m_triggerFound);
    fields.Read("m_superFound", record.m_superFound);
    fields.Read("m_restartsNumber", record.m_restartsNumber);
    fields.Read("m_playedLevel", record.m_playedLevel);
    // These pointers lead into the document, so the values are copied out below before the
    // function returns.
    std::vector<const std::vector<std::int32_t>*> levels;
    fields.ReadArrayOfArrays("m_levels", kLevelsClass, kLevelRecordLength, levels);
    if (fields.Error())
    {
        return *fields.Error();
    }
    record.m_levels.reserve(levels.size());
    for (const std::vector<std::int32_t>* level : levels)
    {
        // The destination is a fixed array of kLevelRecordLength values. The copy stays inside it
        // because ReadArrayOfArrays has refused every other length.
        std::copy(level->begin(), level->end(), record.m_levels.emplace_back().begin());
    }
    return record;
}

Result<PlayerSaveFile> DecodePlayerSaveFile(std::span<const std::uint8_t> bytes)
{
    Result<NrbfDocument> document = ReadNrbf(bytes);
    if (!document)
    {
        return document.Error();
    }
    return DecodePlayerSaveFile(*document);
}

} // namespace Gribo
