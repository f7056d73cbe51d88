// The reader takes the records in any order and form the format's grammar allows, not only the
// one the game writes.
#include "game/progress/level_played_save_file.h"
#include "game/progress/nrbf_writer.h"
#include "game/progress/player_save_file.h"
#include "game/progress/save_file_common.h"

#include <gtest/gtest.h>

#include <functional>

namespace Gribo {
namespace {

// The builders below rely on exactly two level records: LevelsArray declares length 2 and refers
// to ids 40 and 41. Adding a record here means changing that too.
const PlayerSaveFile kPlayer{-1.5f, -2.5f, -3.5f, 1, 0, 1, 0, 4, 2, {{0, 1, 10, 1, 0}, {2, 0, 5, 0, 1}}};
// The empty middle list puts an array of length 0 through each of the level file orders.
const LevelPlayedSaveFile kLevel{{4, 5}, {}, {9}};

// Values in the stream carry no names; the reader pairs them with this list by position. The order
// must therefore match what the builders write: the three Singles, the six Int32 values, then
// m_levels.
std::vector<NrbfMemberInfo> PlayerMembers()
{
    return {
        {"m_masterVolume", NrbfBinaryType::Primitive, NrbfPrimitiveType::Single, {}},
        {"m_effectsVolume", NrbfBinaryType::Primitive, NrbfPrimitiveType::Single, {}},
        {"m_musicVolume", NrbfBinaryType::Primitive, NrbfPrimitiveType::Single, {}},
        {"m_harvesterFound", NrbfBinaryType::Primitive, NrbfPrimitiveType::Int32, {}},
        {"m_hammerFound", NrbfBinaryType::Primitive, NrbfPrimitiveType::Int32, {}},
        {"m_triggerFound", NrbfBinaryType::Primitive, NrbfPrimitiveType::Int32, {}},
        {"m_superFound", NrbfBinaryType::Primitive, NrbfPrimitiveType::Int32, {}},
        {"m_restartsNumber", NrbfBinaryType::Primitive, NrbfPrimitiveType::Int32, {}},
        {"m_playedLevel", NrbfBinaryType::Primitive, NrbfPrimitiveType::Int32, {}},
        {"m_levels", NrbfBinaryType::SystemClass, NrbfPrimitiveType::Int32, "System.Int32[][]"},
    };
}

// Writes nine of the ten member values. The caller must follow with the tenth, m_levels, either as
// a reference or as the array record itself, before any other record.
void PlayerScalars(NrbfWriter& writer)
{
    writer.Single(kPlayer.m_masterVolume);
    writer.Single(kPlayer.m_effectsVolume);
    writer.Single(kPlayer.m_musicVolume);
    for (std::int32_t value : {kPlayer.m_harvesterFound, kPlayer.m_hammerFound, kPlayer.m_triggerFound,
                               kPlayer.m_superFound, kPlayer.m_restartsNumber, kPlayer.m_playedLevel})
    {
        writer.Int32(value);
    }
}

// Ids count up from firstId, so with 40 the two records become 40 and 41, the ids LevelsArray
// refers to.
void LevelRecords(NrbfWriter& writer, std::int32_t firstId)
{
    for (std::size_t k = 0; k < kPlayer.m_levels.size(); ++k)
    {
        writer.ArraySinglePrimitiveInt32(firstId + static_cast<std::int32_t>(k), kPlayer.m_levels[k]);
    }
}

// Writes the outer array under id 30. With inlineElements the two level records follow as its
// elements; otherwise it holds only references, and the caller has to write the records with
// LevelRecords, before or after.
void LevelsArray(NrbfWriter& writer, NrbfBinaryArrayType shape, bool inlineElements)
{
    writer.BinaryArrayOfPrimitiveArrays(30, shape, 2, NrbfPrimitiveType::Int32);
    if (inlineElements)
    {
        LevelRecords(writer, 40);
        return;
    }
    writer.MemberReference(40);
    writer.MemberReference(41);
}

/// A player stream with the class record first, in the shape the game writes but other ids.
std::vector<std::uint8_t> PlayerStream(NrbfBinaryArrayType shape, bool inlineElements, bool inlineArray)
{
    NrbfWriter writer;
    WriteSaveFilePrologue(writer);
    const std::vector<NrbfMemberInfo> members = PlayerMembers();
    writer.ClassWithMembersAndTypes(1, "Gribo.PlayerSaveFile", members, kSaveLibraryId);
    PlayerScalars(writer);
    if (inlineArray)
    {
        // The array record stands where the tenth member value belongs, so no reference to id 30
        // is written.
        LevelsArray(writer, shape, inlineElements);
    }
    else
    {
        // This completes the class record's member values; only then may the array follow as a
        // record of its own.
        writer.MemberReference(30);
        LevelsArray(writer, shape, inlineElements);
    }
    // In-place elements have already defined ids 40 and 41, and writing them again would give two
    // objects the same id.
    if (!inlineElements)
    {
        LevelRecords(writer, 40);
    }
    writer.MessageEnd();
    return writer.Take();
}

std::vector<std::uint8_t> PlayerObjectsFirstLibraryLate()
{
    NrbfWriter writer;
    // The header is written directly rather than through WriteSaveFilePrologue, which leaves the
    // place, id and name of the library record free. Root id 1 points forward to the class record,
    // the last object in the stream.
    writer.SerializationHeader(1, -1);
    LevelRecords(writer, 40);
    // Here the references to 40 and 41 point backward, to records already written, unlike in
    // PlayerStream.
    LevelsArray(writer, NrbfBinaryArrayType::Jagged, false);
    // Id 7 only has to agree with the library id given to the class record below.
    writer.BinaryLibrary(7, "any library name");
    const std::vector<NrbfMemberInfo> members = PlayerMembers();
    writer.ClassWithMembersAndTypes(1, "Gribo.PlayerSaveFile", members, 7);
    PlayerScalars(writer);
    writer.MemberReference(30);
    writer.MessageEnd();
    return writer.Take();
}

// The member list and the values are reversed together, so the stream stays consistent while no
// member sits where the game's writer puts it. A reader going by position would take the reference
// to the levels for the master volume.
std::vector<std::uint8_t> PlayerMembersReversed()
{
    NrbfWriter writer;
    WriteSaveFilePrologue(writer);
    std::vector<NrbfMemberInfo> members = PlayerMembers();
    std::reverse(members.begin(), members.end());
    writer.ClassWithMembersAndTypes(1, "Gribo.PlayerSaveFile", members, kSaveLibraryId);
    writer.MemberReference(30);
    for (std::int32_t value : {kPlayer.m_playedLevel, kPlayer.m_restartsNumber, kPlayer.m_superFound,
                               kPlayer.m_triggerFound, kPlayer.m_hammerFound, kPlayer.m_harvesterFound})
    {
        writer.Int32(value);
    }
    writer.Single(kPlayer.m_musicVolume);
    writer.Single(kPlayer.m_effectsVolume);
    writer.Single(kPlayer.m_masterVolume);
    LevelsArray(writer, NrbfBinaryArrayType::Jagged, false);
    LevelRecords(writer, 40);
    writer.MessageEnd();
    return writer.Take();
}

// The two flags must not both be set, since the arrays would then be written twice under ids 11 to
// 13; kVariants has no such case. With both false, the arrays follow the root.
std::vector<std::uint8_t> LevelStream(bool inlineArrays, bool arraysFirst)
{
    const NrbfMemberInfo members[] = {
        {"m_grabbedCoins", NrbfBinaryType::PrimitiveArray, NrbfPrimitiveType::Int32, {}},
        {"m_foundPortals", NrbfBinaryType::PrimitiveArray, NrbfPrimitiveType::Int32, {}},
        {"m_finishedMinigames", NrbfBinaryType::PrimitiveArray, NrbfPrimitiveType::Int32, {}},
    };
    // Written as 13, 12, 11, against the member order, so a reader that handed out arrays in order
    // of arrival would swap the coins with the minigames.
    const auto arrays = [](NrbfWriter& writer) {
        writer.ArraySinglePrimitiveInt32(13, kLevel.m_finishedMinigames);
        writer.ArraySinglePrimitiveInt32(12, kLevel.m_foundPortals);
        writer.ArraySinglePrimitiveInt32(11, kLevel.m_grabbedCoins);
    };
    NrbfWriter writer;
    WriteSaveFilePrologue(writer);
    if (arraysFirst)
    {
        arrays(writer);
    }
    writer.ClassWithMembersAndTypes(1, "Gribo.LevelPlayedSaveFile", members, kSaveLibraryId);
    if (inlineArrays)
    {
        writer.ArraySinglePrimitiveInt32(11, kLevel.m_grabbedCoins);
        writer.ArraySinglePrimitiveInt32(12, kLevel.m_foundPortals);
        writer.ArraySinglePrimitiveInt32(13, kLevel.m_finishedMinigames);
    }
    else
    {
        // Only the ids tie members to arrays: 11 is the coins, 12 the portals and 13 the
        // minigames, wherever the arrays stand.
        writer.MemberReference(11);
        writer.MemberReference(12);
        writer.MemberReference(13);
        if (!arraysFirst)
        {
            arrays(writer);
        }
    }
    writer.MessageEnd();
    return writer.Take();
}

struct Variant
{
    const char* name;
    // Called in the test body, so a stream is built only when its case runs and not while the
    // table is initialized.
    std::function<std::vector<std::uint8_t>()> build;
    // Picks the decoder and the expected record, so it has to agree with the kind of stream that
    // build returns.
    bool isPlayer;
    const char* reason;

    friend void PrintTo(const Variant& c, std::ostream* out) { *out << c.name; }
};

// The flags to PlayerStream are inlineElements, then inlineArray; those to LevelStream are
// inlineArrays, then arraysFirst. The names become test name suffixes and must be unique
// identifiers.
const Variant kVariants[] = {
    {"ElementsInPlace", [] { return PlayerStream(NrbfBinaryArrayType::Jagged, true, false); }, true,
     "array elements may be the records themselves instead of references"},
    {"ArrayInPlace", [] { return PlayerStream(NrbfBinaryArrayType::Jagged, false, true); }, true,
     "a member value may be the array record itself"},
    {"SingleShape", [] { return PlayerStream(NrbfBinaryArrayType::Single, false, false); }, true,
     "a rank-1 array of arrays may be declared Single instead of Jagged"},
    {"ObjectsBeforeRoot", PlayerObjectsFirstLibraryLate, true,
     "referenced objects may precede the root, and a library only has to precede its class"},
    {"MembersReversed", PlayerMembersReversed, true, "members are matched by name, not by position"},
    {"LevelArraysInPlace", [] { return LevelStream(true, false); }, false,
     "in-place arrays in the level file"},
    {"LevelArraysFirst", [] { return LevelStream(false, true); }, false,
     "arrays before the root, in any order"},
    {"LevelArraysReversed", [] { return LevelStream(false, false); }, false,
     "arrays after the root, reversed"},
};

class SaveFileGrammarTest : public testing::TestWithParam<Variant>
{};

TEST_P(SaveFileGrammarTest, ReadsTheSameRecord)
{
    const Variant& variant = GetParam();
    const std::vector<std::uint8_t> bytes = variant.build();
    if (variant.isPlayer)
    {
        Result<PlayerSaveFile> player = DecodePlayerSaveFile(bytes);
        // ASSERT rather than EXPECT, because the next line dereferences the result, which holds no
        // record after a failed decode.
        ASSERT_TRUE(player) << variant.reason << ": " << player.Error().Describe();
        EXPECT_EQ(*player, kPlayer) << variant.reason;
    }
    else
    {
        Result<LevelPlayedSaveFile> level = DecodeLevelPlayedSaveFile(bytes);
        ASSERT_TRUE(level) << variant.reason << ": " << level.Error().Describe();
        EXPECT_EQ(*level, kLevel) << variant.reason;
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, SaveFileGrammarTest, testing::ValuesIn(kVariants),
                         [](const testing::TestParamInfo<Variant>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

// Everything but the length of the one level record is well formed: the reference, the array id 3
// and the declared length 1 agree. The refusal can therefore come only from the check for five
// values.
TEST(SaveFileLevelRecordTest, FourValuesAreRefused)
{
    NrbfWriter writer;
    WriteSaveFilePrologue(writer);
    const std::vector<NrbfMemberInfo> members = PlayerMembers();
    writer.ClassWithMembersAndTypes(1, "Gribo.PlayerSaveFile", members, kSaveLibraryId);
    PlayerScalars(writer);
    writer.MemberReference(3);
    writer.BinaryArrayOfPrimitiveArrays(3, NrbfBinaryArrayType::Jagged, 1, NrbfPrimitiveType::Int32);
    const std::int32_t shortRecord[] = {1, 0, 0, 0};
    writer.ArraySinglePrimitiveInt32(4, shortRecord);
    writer.MessageEnd();
    Result<PlayerSaveFile> player = DecodePlayerSaveFile(writer.Bytes());
    ASSERT_FALSE(player);
    // The whole text is compared, so rewording the error breaks this test. The 0 is the record's
    // index in m_levels, 4 the length found and 5 the length needed.
    EXPECT_EQ(player.Error().Describe(), "m_levels[0]: holds 4 values, expected 5");
}

} // namespace
} // namespace Gribo
