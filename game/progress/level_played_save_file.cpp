/*
 * Converts the per-level record to and from the bytes of its save file. Encoding writes one class
 * record whose three members are references, then the three integer arrays they point to; decoding
 * parses the bytes into a document, finds the root class and asks for each field by name.
 */
#include "game/progress/level_played_save_file.h"

#include "game/progress/save_file_common.h"

namespace Gribo {
namespace {

// Each id is used twice, in a member reference and in the array it points to. The three must
// differ, since the reader refuses a repeated object id.
constexpr std::int32_t kGrabbedCoinsId = 3;
constexpr std::int32_t kFoundPortalsId = 4;
constexpr std::int32_t kFinishedMinigamesId = 5;

constexpr NrbfMemberInfo kMembers[] = {
    {"m_grabbedCoins", NrbfBinaryType::PrimitiveArray, NrbfPrimitiveType::Int32, {}},
    {"m_foundPortals", NrbfBinaryType::PrimitiveArray, NrbfPrimitiveType::Int32, {}},
    {"m_finishedMinigames", NrbfBinaryType::PrimitiveArray, NrbfPrimitiveType::Int32, {}},
};

} // namespace

std::vector<std::uint8_t> EncodeLevelPlayedSaveFile(const LevelPlayedSaveFile& record)
{
    NrbfWriter writer;
    WriteSaveFilePrologue(writer);
    writer.ClassWithMembersAndTypes(kSaveRootId, kLevelPlayedSaveFileClass, kMembers, kSaveLibraryId);
    // Values carry no names in the stream, so these references must follow the order of kMembers.
    writer.MemberReference(kGrabbedCoinsId);
    writer.MemberReference(kFoundPortalsId);
    writer.MemberReference(kFinishedMinigamesId);
    writer.ArraySinglePrimitiveInt32(kGrabbedCoinsId, record.m_grabbedCoins);
    writer.ArraySinglePrimitiveInt32(kFoundPortalsId, record.m_foundPortals);
    writer.ArraySinglePrimitiveInt32(kFinishedMinigamesId, record.m_finishedMinigames);
    writer.MessageEnd();
    return writer.Take();
}

Result<LevelPlayedSaveFile> DecodeLevelPlayedSaveFile(const NrbfDocument& document)
{
    Result<const NrbfClass*> root = FindRootClass(document);
    if (!root)
    {
        return root.Error();
    }
    NrbfRecordFields fields(document, **root, kLevelPlayedSaveFileClass, std::size(kMembers));
    LevelPlayedSaveFile record;
    fields.Read("m_grabbedCoins", record.m_grabbedCoins);
    fields.Read("m_foundPortals", record.m_foundPortals);
    fields.Read("m_finishedMinigames", record.m_finishedMinigames);
    // One check covers all three reads, before a partly filled record could be returned.
    if (fields.Error())
    {
        return *fields.Error();
    }
    return record;
}

Result<LevelPlayedSaveFile> DecodeLevelPlayedSaveFile(std::span<const std::uint8_t> bytes)
{
    Result<NrbfDocument> document = ReadNrbf(bytes);
    if (!document)
    {
        return document.Error();
    }
    return DecodeLevelPlayedSaveFile(*document);
}

} // namespace Gribo
