// The writer's bytes against the hand-written golden files, and the golden files read back.
#include "game/progress/level_played_save_file.h"
#include "game/progress/player_save_file.h"
#include "tests/game/progress/progress_test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <variant>

namespace Gribo {
namespace {

using progress_test::LoadGolden;

using SaveRecord = std::variant<PlayerSaveFile, LevelPlayedSaveFile>;

struct GoldenCase
{
    // Serves both as the key LoadGolden looks up and as the test name suffix, so it must be unique
    // and hold only letters, digits and underscores.
    const char* name;
    SaveRecord record;
    const char* reason;

    // gtest finds this by argument-dependent lookup and prints the case name instead of a raw byte
    // dump of the struct.
    friend void PrintTo(const GoldenCase& c, std::ostream* out) { *out << c.name; }
};

std::vector<std::uint8_t> Encode(const SaveRecord& record)
{
    // The active alternative picks the encoder. A third alternative would need its own branch, or
    // the std::get below throws std::bad_variant_access.
    if (const auto* player = std::get_if<PlayerSaveFile>(&record))
    {
        return EncodePlayerSaveFile(*player);
    }
    return EncodeLevelPlayedSaveFile(std::get<LevelPlayedSaveFile>(record));
}

// `kind` supplies only the type to decode into; its values are never compared here. A failed
// decode is recorded by the EXPECT and yields a default record. That EXPECT matters for
// level_empty, whose expected record equals the default and would otherwise still match.
SaveRecord DecodeAs(const SaveRecord& kind, const std::vector<std::uint8_t>& bytes)
{
    if (std::holds_alternative<PlayerSaveFile>(kind))
    {
        Result<PlayerSaveFile> player = DecodePlayerSaveFile(bytes);
        EXPECT_TRUE(player) << player.Error().Describe();
        return player ? *player : PlayerSaveFile{};
    }
    Result<LevelPlayedSaveFile> level = DecodeLevelPlayedSaveFile(bytes);
    EXPECT_TRUE(level) << level.Error().Describe();
    return level ? *level : LevelPlayedSaveFile{};
}

// In player_n3 the value 300 is 0x012C, so it is stored as 2C 01 00 00; with values up to 255
// alone, only the lowest byte would be tested.
const GoldenCase kGoldenCases[] = {
    {"player_n0", PlayerSaveFile{-3.5f, -12.0f, -80.0f, 1, 0, 1, 0, 2, 7, {}},
     "no level record: the jagged array has length 0 and no element follows"},
    {"player_n1", PlayerSaveFile{0.0f, 0.0f, 0.0f, 0, 0, 0, 0, 0, 0, {{0, 0, 0, 0, 1}}},
     "a first run: one fresh level 0 record"},
    {"player_n3",
     PlayerSaveFile{
         0.0f, -6.0f, -20.0f, 1, 1, 0, 1, 1, 12, {{0, 1, 300, 2, 0}, {12, 1, 15, 1, 0}, {5, 0, 0, 0, 1}}},
     "references 4..6 come before the records, in list order, and values above 255 are little-endian"},
    {"level_empty", LevelPlayedSaveFile{}, "an empty list still has its own record of length 0"},
    {"level_filled", LevelPlayedSaveFile{{3, 7, 7, 1000}, {-2}, {}},
     "lists keep their order and duplicates, negative ids, next to an empty one"},
};

class SaveFileGoldenTest : public testing::TestWithParam<GoldenCase>
{};

TEST_P(SaveFileGoldenTest, WriterMatchesTheGoldenBytes)
{
    const GoldenCase& golden = GetParam();
    EXPECT_EQ(Encode(golden.record), LoadGolden(golden.name)) << golden.reason;
}

TEST_P(SaveFileGoldenTest, GoldenBytesReadBackAsTheRecord)
{
    const GoldenCase& golden = GetParam();
    EXPECT_EQ(DecodeAs(golden.record, LoadGolden(golden.name)), golden.record) << golden.reason;
}

TEST_P(SaveFileGoldenTest, StartsWithTheFixedHeader)
{
    const std::vector<std::uint8_t> header = LoadGolden("header");
    ASSERT_EQ(header.size(), 17u + 5u + 1u + 71u);
    const std::vector<std::uint8_t> bytes = LoadGolden(GetParam().name);
    // The three-iterator std::equal below reads header.size() bytes from the golden file
    // unchecked, so a shorter file has to stop the test here.
    ASSERT_GE(bytes.size(), header.size());
    EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin()));
}

INSTANTIATE_TEST_SUITE_P(Golden, SaveFileGoldenTest, testing::ValuesIn(kGoldenCases),
                         [](const testing::TestParamInfo<GoldenCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

TEST(SaveFileRoundTripTest, OddValuesSurviveEncodeAndDecode)
{
    // The lowest Int32 is spelled as a subtraction because 2147483648 does not fit an int, and
    // negating the wider literal would be a narrowing conversion to weigh inside the braces.
    const PlayerSaveFile player{
        -0.0f, 1e-30f,     3.4e38f,         7,  -1,
        0,     2147483647, -2147483647 - 1, -5, {{-1, 2, -3, 4, -5}, {0, 0, 0, 0, 0}, {9, 9, 9, 9, 9}}};
    Result<PlayerSaveFile> readPlayer = DecodePlayerSaveFile(EncodePlayerSaveFile(player));
    ASSERT_TRUE(readPlayer) << readPlayer.Error().Describe();
    EXPECT_EQ(*readPlayer, player);
    // -0.0f == 0.0f holds, so the equality check above cannot notice a lost sign.
    EXPECT_TRUE(std::signbit(readPlayer->m_masterVolume)) << "negative zero keeps its sign bit";

    LevelPlayedSaveFile level;
    for (int id = 0; id < 1000; ++id)
    {
        // Runs from -500000 to 999 * 7919 - 500000 = 7411081, turning positive at id 64, so both
        // signs and multi-byte values are covered. m_foundPortals stays empty between two filled
        // lists.
        level.m_grabbedCoins.push_back(id * 7919 - 500000);
    }
    level.m_finishedMinigames = {1, 1, 1};
    Result<LevelPlayedSaveFile> readLevel = DecodeLevelPlayedSaveFile(EncodeLevelPlayedSaveFile(level));
    ASSERT_TRUE(readLevel) << readLevel.Error().Describe();
    EXPECT_EQ(*readLevel, level);
}

} // namespace
} // namespace Gribo
