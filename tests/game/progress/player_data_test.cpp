// PlayerData: its operations and the player save file across runs.
#include "game/progress/player_data.h"
#include "tests/game/progress/progress_test_files.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <limits>

#include <filesystem>

namespace Gribo {
namespace {

using progress_test::ReadFileBytes;
using progress_test::WriteFileBytes;

// Compared as a whole by CountExact, so any change in the game's wording or tags must be made here
// too.
constexpr const char* kAlreadyKnown =
    "<b>PlayerData : </b> Le Level à ajouter est déjà dans la liste des Level découverts.";

class PlayerDataTest : public testing::Test
{
protected:
    // Decodes the file on disk, past any PlayerData object, so that a wrong write cannot be hidden
    // by a matching wrong read. A failed decode marks the test as failed and returns a default
    // record.
    PlayerSaveFile FileRecord() const
    {
        Result<PlayerSaveFile> record = DecodePlayerSaveFile(ReadFileBytes(_folder.File("PlayerData.dat")));
        EXPECT_TRUE(record) << record.Error().Describe();
        return record ? *record : PlayerSaveFile{};
    }

    testing_support::TempDir _folder;
    testing_support::LogCapture _log;
};

TEST_F(PlayerDataTest, FirstRunWritesTheAuthoredValuesAndTheNextRunReadsThemBack)
{
    // Every field set here differs from its default except the effects volume, which is left out
    // and must be stored as 0.
    PlayerData::Settings authored;
    authored.m_masterVolumeDb = -4.0f;
    authored.m_musicVolumeDb = -9.0f;
    authored.m_hammerFound = true;
    authored.m_playedLevel = 3;
    authored.m_levels = {PlayerData::Level(0), PlayerData::Level(3)};
    PlayerData firstRun(authored);
    // The folder is empty, so this call has to create the file from the authored settings.
    firstRun.InitSaveFile(_folder.Path());
    EXPECT_EQ(firstRun.p_filePath(), _folder.Path() + "/PlayerData.dat");
    // Flags are stored as integers: after the three volumes come four of them, and the hammer's is
    // the 1 in second place. Then follow the restarts, the played level and one record of five
    // integers for each level, which ends with the reset flag, 1 for a new level.
    EXPECT_EQ(FileRecord(),
              (PlayerSaveFile{-4.0f, 0.0f, -9.0f, 0, 1, 0, 0, 0, 3, {{0, 0, 0, 0, 1}, {3, 0, 0, 0, 1}}}));

    PlayerData nextRun; // different authored values: the file wins
    nextRun.InitSaveFile(_folder.Path());
    EXPECT_EQ(nextRun.p_masterVolume(), -4.0f);
    EXPECT_EQ(nextRun.p_musicVolume(), -9.0f);
    EXPECT_TRUE(nextRun.p_hammerFound());
    EXPECT_FALSE(nextRun.p_harvesterFound());
    EXPECT_EQ(nextRun.p_playedLevel(), 3);
    ASSERT_EQ(nextRun.p_levels().size(), 2u);
    EXPECT_EQ(nextRun.p_levels()[1]->p_level(), 3);
    EXPECT_EQ(_log.Records().size(), 0u) << _log.Dump();
}

TEST_F(PlayerDataTest, LevelRecordsKeepOrderAndEveryFieldThroughSaveAndLoad)
{
    PlayerData played;
    played.InitSaveFile(_folder.Path());
    // Out of numerical order on purpose, to show that discovery order is kept. Level 0 is there
    // from the start, so the loaded order is 0, 7, 2, 5.
    for (int level : {7, 2, 5})
    {
        played.DiscoverNewLevel(level);
    }
    const std::shared_ptr<PlayerData::Level> seven = played.GetLevelByNumber(7);
    // Two calls show that coins add up instead of replacing the score: 40 + 2 = 42.
    seven->AddToScoreCoins(40);
    seven->AddToScoreCoins(2);
    seven->AddToScorePortals();
    seven->p_discoveredOnMap(true);
    // A new level has this flag set, so only a cleared one can show that loading restores it.
    // Level 2 keeps its flag and serves as the opposite case.
    seven->p_isReset(false);
    ASSERT_TRUE(played.SaveData(_folder.Path()));

    PlayerData loaded;
    loaded.InitSaveFile(_folder.Path());
    std::vector<int> order;
    for (const auto& level : loaded.p_levels())
    {
        order.push_back(level->p_level());
    }
    EXPECT_EQ(order, (std::vector<int>{0, 7, 2, 5}));
    const std::shared_ptr<PlayerData::Level> loadedSeven = loaded.GetLevelByNumber(7);
    EXPECT_EQ(loadedSeven->p_score(), 42);
    EXPECT_EQ(loadedSeven->p_scorePortals(), 1);
    EXPECT_TRUE(loadedSeven->p_discoveredOnMap());
    EXPECT_FALSE(loadedSeven->p_isReset()) << "the reset flag comes from the file, not from the constructor";
    EXPECT_TRUE(loaded.GetLevelByNumber(2)->p_isReset());
}

TEST_F(PlayerDataTest, AnyNonZeroFlagReadsAsFoundAndIsWrittenBackAsOne)
{
    // Stored values other than 0 and 1, negative ones included, to show that reading tests for
    // non-zero and not for equality with 1.
    PlayerSaveFile stored;
    stored.m_harvesterFound = 7;
    stored.m_hammerFound = -1;
    stored.m_levels = {{0, 2, 0, 0, -3}};
    WriteFileBytes(_folder.File("PlayerData.dat"), EncodePlayerSaveFile(stored));

    PlayerData player;
    player.InitSaveFile(_folder.Path());
    EXPECT_TRUE(player.p_harvesterFound());
    EXPECT_TRUE(player.p_hammerFound());
    EXPECT_FALSE(player.p_triggerFound());
    EXPECT_TRUE(player.GetLevelByNumber(0)->p_discoveredOnMap());
    EXPECT_TRUE(player.GetLevelByNumber(0)->p_isReset());

    ASSERT_TRUE(player.SaveData(_folder.Path()));
    const PlayerSaveFile written = FileRecord();
    EXPECT_EQ(written.m_harvesterFound, 1);
    EXPECT_EQ(written.m_hammerFound, 1);
    EXPECT_EQ(written.m_triggerFound, 0);
    // The stored {0, 2, 0, 0, -3} comes back as {0, 1, 0, 0, 1}: the flags in the second and last
    // places are normalized, the rest is unchanged.
    EXPECT_EQ(written.m_levels, (std::vector<std::array<std::int32_t, 5>>{{0, 1, 0, 0, 1}}));
}

TEST_F(PlayerDataTest, UnknownLevelIsNoneAndADuplicateDiscoveryChangesNothing)
{
    PlayerData player;
    EXPECT_EQ(player.GetLevelByNumber(4), nullptr);
    // Held while the list grows. The records are shared objects, so a caller's pointer must still
    // be the list's own record afterwards.
    const std::shared_ptr<PlayerData::Level> first = player.GetLevelByNumber(0);

    player.DiscoverNewLevel(4);
    // The score marks this record: if the second discovery put a new one in its place, it would
    // read 0 instead of 3.
    player.GetLevelByNumber(4)->AddToScoreCoins(3);
    player.DiscoverNewLevel(4);
    player.DiscoverNewLevel(0);

    ASSERT_EQ(player.p_levels().size(), 2u);
    EXPECT_EQ(player.GetLevelByNumber(4)->p_score(), 3) << "the known record is kept, not replaced";
    EXPECT_EQ(player.GetLevelByNumber(0), first)
        << "a holder's record stays the list's record as the list grows";
    // One message for the second 4 and one for level 0, which was known from the start.
    EXPECT_EQ(_log.CountExact(kAlreadyKnown), 2) << _log.Dump();
    EXPECT_FALSE(std::filesystem::exists(_folder.File("PlayerData.dat"))) << "discovering does not save";
}

TEST_F(PlayerDataTest, ResetAllLevelsLeavesOneFreshLevelAndKeepsTheVolumes)
{
    // Three different volumes show whether the reset changes or swaps one of them.
    PlayerData::Settings authored;
    authored.m_masterVolumeDb = -1.0f;
    authored.m_effectsVolumeDb = -2.0f;
    authored.m_musicVolumeDb = -3.0f;
    authored.m_restartsNumber = 4;
    PlayerData player(authored);
    player.InitSaveFile(_folder.Path());
    player.DiscoverNewLevel(1);
    // Progress in every field that the reset must clear: the score, the four flags, the played
    // level and the extra level.
    player.GetLevelByNumber(0)->AddToScoreCoins(10);
    player.p_harvesterFound(true);
    player.p_hammerFound(true);
    player.p_triggerFound(true);
    player.p_superFound(true);
    player.p_playedLevel(1);

    player.ResetAllLevels(_folder.Path());

    // Read straight after the call, with no SaveData between, so the reset itself must write the
    // file. The volumes survive and the restarts go from 4 to 5.
    EXPECT_EQ(FileRecord(), (PlayerSaveFile{-1.0f, -2.0f, -3.0f, 0, 0, 0, 0, 5, 0, {{0, 0, 0, 0, 1}}}));
    EXPECT_EQ(player.p_restartsNumber(), 5);
    EXPECT_EQ(player.GetLevelByNumber(0)->p_score(), 0);
    EXPECT_EQ(player.GetLevelByNumber(1), nullptr);
}

TEST_F(PlayerDataTest, ErasingAtTheLargestRestartCountKeepsItThere)
{
    PlayerData::Settings authored;
    // Adding 1 to 2147483647 overflows a signed 32-bit integer, which is undefined in C++, so the
    // count has to stop at the limit.
    authored.m_restartsNumber = std::numeric_limits<std::int32_t>::max();
    PlayerData player(authored);
    // InitSaveFile was not called before: the reset takes the folder as its argument and can
    // create the file itself.
    player.ResetAllLevels(_folder.Path());
    EXPECT_EQ(player.p_restartsNumber(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(FileRecord().m_restartsNumber, std::numeric_limits<std::int32_t>::max());
}

} // namespace
} // namespace Gribo
