// LevelPlayedData: per-level file names, reset and load, and the id lists.
#include "game/progress/level_played_data.h"
#include "tests/game/progress/progress_test_files.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Gribo {
namespace {

using progress_test::ReadFileBytes;
using progress_test::WriteFileBytes;

// A file-name pattern with its separator and a level number, and the name they must give.
struct FileNameCase
{
    const char* pattern;
    char separator;
    int level;
    const char* expected; ///< null: no file name can be built
    const char* reason;

    // GoogleTest finds this function through the argument's type and prints the reason in place of
    // the raw bytes of the struct.
    friend void PrintTo(const FileNameCase& c, std::ostream* out) { *out << c.reason; }
};

// The name is the first piece, the level, the separator and the second piece: "Level.save.old.dat"
// splits into Level, save, old and dat, and level 3 gives "Level3.save".
const FileNameCase kFileNames[] = {
    {"LevelPlayedData.dat", '.', 3, "LevelPlayedData3.dat", "the number goes before the separator"},
    {"LevelPlayedData.dat", '.', 13, "LevelPlayedData13.dat", "no padding, so 13 is not 3's file"},
    {"LevelPlayedData.dat", '.', 0, "LevelPlayedData0.dat", "level 0 is a level like the others"},
    {"Level.save.old.dat", '.', 3, "Level3.save", "pieces after the second are dropped"},
    {".dat", '.', 5, "5.dat", "an empty stem"},
    {"Progress-bin", '-', 2, "Progress2-bin", "another separator"},
    {"Progress", '.', 2, nullptr, "without the separator there is no file name"},
};

class LevelSaveFileNameTest : public testing::TestWithParam<FileNameCase>
{};

TEST_P(LevelSaveFileNameTest, FollowsThePattern)
{
    const FileNameCase& c = GetParam();
    const std::optional<std::string> name = LevelSaveFileName(c.pattern, c.separator, c.level);
    if (c.expected == nullptr)
    {
        EXPECT_FALSE(name) << c.reason;
    }
    else
    {
        EXPECT_EQ(name.value_or("<none>"), c.expected) << c.reason;
    }
}

INSTANTIATE_TEST_SUITE_P(Patterns, LevelSaveFileNameTest, testing::ValuesIn(kFileNames));

class LevelPlayedDataTest : public testing::Test
{
protected:
    // Reads the file from disk instead of asking _played, so a test sees what was really stored.
    // If decoding fails, the test is marked as failed and an empty record is returned, so the
    // caller can go on.
    LevelPlayedSaveFile FileRecord(int level) const
    {
        const std::string path = _folder.File("LevelPlayedData" + std::to_string(level) + ".dat");
        Result<LevelPlayedSaveFile> record = DecodeLevelPlayedSaveFile(ReadFileBytes(path));
        EXPECT_TRUE(record) << record.Error().Describe();
        return record ? *record : LevelPlayedSaveFile{};
    }

    // GoogleTest builds a new fixture for each test, so every test starts with its own folder, log
    // and data.
    testing_support::TempDir _folder;
    testing_support::LogCapture _log;
    LevelPlayedData _played;
};

TEST_F(LevelPlayedDataTest, ResetOverwritesAnOldFileWithEmptyLists)
{
    WriteFileBytes(_folder.File("LevelPlayedData4.dat"), EncodeLevelPlayedSaveFile({{1, 2}, {3}, {4}}));
    // An id in memory besides those on disk: the reset has to clear both places.
    _played.m_grabbedCoins = {99};

    _played.Init(4, true, _folder.Path());
    EXPECT_TRUE(_played.m_grabbedCoins.empty());
    EXPECT_EQ(FileRecord(4), LevelPlayedSaveFile{});

    // Added in memory only. Init without a reset reads the file again, so an id that was not saved
    // must disappear.
    _played.SaveIDToList(8, LevelGoal::GrabbedCoins);
    _played.Init(4, false, _folder.Path());
    EXPECT_TRUE(_played.m_grabbedCoins.empty()) << "the unsaved id is gone, the empty file was read";
    EXPECT_TRUE(_played.m_foundPortals.empty());
    EXPECT_TRUE(_played.m_finishedMinigames.empty());
}

TEST_F(LevelPlayedDataTest, Levels3And13KeepTheirOwnFiles)
{
    _played.Init(3, true, _folder.Path());
    _played.SaveIDToList(31, LevelGoal::GrabbedCoins);
    ASSERT_TRUE(_played.SaveData(_folder.Path()));
    // Changing level must not carry over ids: 31 belongs to level 3, and level 13 has no file yet,
    // so its lists begin empty.
    _played.Init(13, false, _folder.Path());
    EXPECT_TRUE(_played.m_grabbedCoins.empty());
    EXPECT_FALSE(std::filesystem::exists(_folder.File("LevelPlayedData13.dat")))
        << "no file, no reset: no write";
    _played.SaveIDToList(131, LevelGoal::FoundPortals);
    // SaveData takes no level; it writes to the file of the level given to the last Init, here 13.
    ASSERT_TRUE(_played.SaveData(_folder.Path()));

    _played.Init(3, false, _folder.Path());
    EXPECT_EQ(_played.m_grabbedCoins, std::vector<std::int32_t>{31});
    EXPECT_TRUE(_played.m_foundPortals.empty());
    EXPECT_EQ(FileRecord(13), (LevelPlayedSaveFile{{}, {131}, {}}));
}

TEST_F(LevelPlayedDataTest, AnIdAddedTwiceIsStoredTwiceInCollectionOrder)
{
    _played.Init(1, true, _folder.Path());
    // The repeated 5 and the unsorted order show that the list is neither made unique nor sorted:
    // the file holds 5, 2, 5.
    for (int id : {5, 2, 5})
    {
        _played.SaveIDToList(id, LevelGoal::GrabbedCoins);
    }
    _played.SaveIDToList(6, LevelGoal::FinishedMinigames);
    ASSERT_TRUE(_played.SaveData(_folder.Path()));
    // The record holds coins, portals and minigames in that order, so id 6 lands in the third list
    // and the second stays empty.
    EXPECT_EQ(FileRecord(1), (LevelPlayedSaveFile{{5, 2, 5}, {}, {6}}));

    _played.Init(1, false, _folder.Path());
    EXPECT_TRUE(_played.DoesIDExistInList(5, LevelGoal::GrabbedCoins));
    EXPECT_TRUE(_played.DoesIDExistInList(6, LevelGoal::FinishedMinigames));
    EXPECT_FALSE(_played.DoesIDExistInList(6, LevelGoal::GrabbedCoins)) << "each goal has its own list";
    EXPECT_FALSE(_played.DoesIDExistInList(5, LevelGoal::FoundPortals));
}

TEST_F(LevelPlayedDataTest, AnUnknownGoalIsIgnored)
{
    // Neither value names a goal. Saving must touch none of the three lists, and asking must
    // answer false.
    for (int goal : {0, 4})
    {
        _played.SaveIDToList(5, static_cast<LevelGoal>(goal));
        EXPECT_FALSE(_played.DoesIDExistInList(5, static_cast<LevelGoal>(goal)));
    }
    EXPECT_TRUE(_played.m_grabbedCoins.empty() && _played.m_foundPortals.empty() &&
                _played.m_finishedMinigames.empty());
}

TEST_F(LevelPlayedDataTest, APatternWithoutTheSeparatorReadsAndWritesNothing)
{
    // Needs its own object, because the fixture's _played has the default pattern, which does hold
    // the separator.
    LevelPlayedData played(LevelPlayedData::Settings{"LevelPlayedData", '.'});
    // The reset would normally write an empty file at once; without a file name it must leave the
    // folder empty.
    played.Init(2, true, _folder.Path());
    played.SaveIDToList(1, LevelGoal::GrabbedCoins);
    EXPECT_FALSE(played.SaveData(_folder.Path()));

    EXPECT_TRUE(played.DoesIDExistInList(1, LevelGoal::GrabbedCoins)) << "play goes on in memory";
    EXPECT_TRUE(std::filesystem::is_empty(_folder.Path()));
    // The count covers the whole sequence from Init to SaveData, so a message repeated for each id
    // would fail here.
    EXPECT_EQ(_log.CountAtLevel(engine::LogLevel::Error), 2) << _log.Dump();
    EXPECT_LOG(_log, "progress", "the file-name pattern \"LevelPlayedData\" holds no separator '.'");
}

} // namespace
} // namespace Gribo
