// What the game does when a save file is damaged or the disk fails: nothing the player had is
// lost, and play goes on.
#include "game/progress/level_played_data.h"
#include "game/progress/player_data.h"
#include "tests/game/progress/progress_test_files.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <limits>

namespace Gribo {
namespace {

using progress_test::ReadFileBytes;
using progress_test::WriteFileBytes;

// Matches by prefix, so for PlayerData.dat both "PlayerData.dat.tmp" and
// "PlayerData.dat.tmp-Ab3xYz" count, while "PlayerData.dat.damaged-1" does not. The parent folder
// must exist, or directory_iterator throws.
int TemporariesBeside(const std::string& path)
{
    const std::string prefix = std::filesystem::path(path).filename().string() + ".tmp";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
    {
        count += entry.path().filename().string().starts_with(prefix) ? 1 : 0;
    }
    return count;
}

/// A disk whose renames can be made to fail, standing for a crash between the temporary write and
/// the rename (or for a folder where nothing can be renamed).
class FailingRenameDisk : public SaveFileDisk
{
public:
    // Applies to every rename, both the one that puts a finished save in place and the one that
    // moves a damaged file aside.
    bool m_failRenames = false;
    /// Opening for reading is refused as for a file the player may not read (root may read all).
    bool m_denyReading = false;

protected:
    int OpenForReading(const std::string& path) const override
    {
        if (m_denyReading)
        {
            // The reason in the log comes from errno: the test for unreadable files expects
            // "Permission denied", the text for EACCES.
            errno = EACCES;
            return -1;
        }
        return SaveFileDisk::OpenForReading(path);
    }

    Status Rename(const std::string& from, const std::string& to) override
    {
        if (m_failRenames)
        {
            // Returns without touching the disk, so the source and the target both stay as they
            // were and any cleanup is up to the caller.
            return SaveError{to, "renaming " + from, "simulated crash"};
        }
        return SaveFileDisk::Rename(from, to);
    }
};

class SaveRecoveryTest : public testing::Test
{
protected:
    std::string PlayerFile() const { return _folder.File("PlayerData.dat"); }

    // Reads the file straight from the folder, past _disk and PlayerData, so the switches of
    // FailingRenameDisk do not affect what a test sees.
    PlayerSaveFile PlayerFileRecord(const std::string& path) const
    {
        Result<PlayerSaveFile> record = DecodePlayerSaveFile(ReadFileBytes(path));
        EXPECT_TRUE(record) << record.Error().Describe();
        return record ? *record : PlayerSaveFile{};
    }

    testing_support::TempDir _folder;
    testing_support::LogCapture _log;
    // Shared so that a test can flip the switches while a PlayerData is using the same disk. A
    // PlayerData built without it is not affected by them.
    std::shared_ptr<FailingRenameDisk> _disk = std::make_shared<FailingRenameDisk>();
};

TEST_F(SaveRecoveryTest, DamagedPlayerFileIsMovedAsideAndNeverOverwritten)
{
    PlayerData::Settings authored;
    authored.m_musicVolumeDb = -7.0f;
    const std::vector<std::uint8_t> firstDamage = {0x00, 0x01, 0x02};
    // A complete, well-formed stream, so it gets past the grammar and is refused only for the
    // class of its root.
    const std::vector<std::uint8_t> secondDamage = EncodeLevelPlayedSaveFile({}); // the wrong root record
    WriteFileBytes(PlayerFile(), firstDamage);

    PlayerData firstRun(authored);
    firstRun.InitSaveFile(_folder.Path());
    EXPECT_EQ(ReadFileBytes(PlayerFile() + ".damaged-1"), firstDamage);
    EXPECT_EQ(firstRun.p_musicVolume(), -7.0f) << "play goes on from the authored values";
    EXPECT_EQ(PlayerFileRecord(PlayerFile()).m_musicVolume, -7.0f) << "a fresh file replaces the damaged one";
    // Counted before the second damage, since the log keeps collecting for the whole test.
    EXPECT_EQ(_log.CountAtLevel(engine::LogLevel::Warning), 1) << _log.Dump();
    // One byte is read, then the two that remain are too few for the four-byte root id, hence
    // offset 1.
    EXPECT_LOG(_log, "progress",
               PlayerFile() + ": offset 1: the file ends inside SerializationHeaderRecord.RootId");
    EXPECT_LOG(_log, "progress", "moved it aside to " + PlayerFile() + ".damaged-1");

    WriteFileBytes(PlayerFile(), secondDamage);
    PlayerData secondRun(authored);
    secondRun.InitSaveFile(_folder.Path());
    // The second damaged file takes the next number; reusing -1 would destroy the first copy.
    EXPECT_EQ(ReadFileBytes(PlayerFile() + ".damaged-1"), firstDamage);
    EXPECT_EQ(ReadFileBytes(PlayerFile() + ".damaged-2"), secondDamage);
    EXPECT_LOG(_log, "progress", "the root record is \"Gribo.LevelPlayedSaveFile\"");
}

TEST_F(SaveRecoveryTest, DamagedLevelFileIsMovedAsideAndTheLevelStartsEmpty)
{
    const std::string levelFile = _folder.File("LevelPlayedData2.dat");
    std::vector<std::uint8_t> damaged = EncodeLevelPlayedSaveFile({{1, 2, 3}, {}, {}});
    // All three lists are still complete in the bytes, so the empty result below shows that a file
    // without its end is refused as a whole, not used as far as it could be read.
    damaged.resize(damaged.size() - 1); // lost its MessageEnd
    WriteFileBytes(levelFile, damaged);

    LevelPlayedData played;
    played.Init(2, false, _folder.Path());
    EXPECT_TRUE(played.m_grabbedCoins.empty()) << "nothing of a damaged file is taken";
    EXPECT_EQ(ReadFileBytes(levelFile + ".damaged-1"), damaged);
    EXPECT_FALSE(std::filesystem::exists(levelFile)) << "as without a file: written at the next save";
    EXPECT_LOG(_log, "progress", "the file ends before MessageEnd");
}

TEST_F(SaveRecoveryTest, CrashBeforeTheRenameLeavesTheOldFileWholeAndTheProgressInMemory)
{
    PlayerData player(PlayerData::Settings{}, _disk);
    player.InitSaveFile(_folder.Path());
    // Taken before the changes below, so it holds one level record and no m_superFound.
    const std::vector<std::uint8_t> before = ReadFileBytes(PlayerFile());
    player.DiscoverNewLevel(6);
    player.p_superFound(true);

    _disk->m_failRenames = true;
    EXPECT_FALSE(player.SaveData(_folder.Path()));
    EXPECT_EQ(ReadFileBytes(PlayerFile()), before) << "the old file is untouched and still reads";
    EXPECT_EQ(PlayerFileRecord(PlayerFile()).m_levels.size(), 1u);
    // A save that fails at the rename also has to remove the temporary file it wrote.
    EXPECT_EQ(TemporariesBeside(PlayerFile()), 0);
    EXPECT_LOG(_log, "progress",
               "simulated crash; not saved, the progress stays in memory for the next save");

    // The same player object saves again without repeating the changes, so the second level and
    // m_superFound can come only from memory.
    _disk->m_failRenames = false;
    ASSERT_TRUE(player.SaveData(_folder.Path()));
    const PlayerSaveFile after = PlayerFileRecord(PlayerFile());
    EXPECT_EQ(after.m_superFound, 1);
    EXPECT_EQ(after.m_levels.size(), 2u);
}

TEST_F(SaveRecoveryTest, LeftoverTemporaryFileOfACrashIsNeitherReadNorInTheWay)
{
    // One leftover has the bare suffix and one a unique ending; both must be gone after
    // InitSaveFile.
    WriteFileBytes(PlayerFile() + ".tmp", {0x0B, 0x0B});
    WriteFileBytes(PlayerFile() + ".tmp-Ab3xYz", {0x0B});
    PlayerData player;
    player.InitSaveFile(_folder.Path());
    EXPECT_EQ(TemporariesBeside(PlayerFile()), 0);
    EXPECT_TRUE(DecodePlayerSaveFile(ReadFileBytes(PlayerFile())));
}

TEST_F(SaveRecoveryTest, FailedWriteIsLoggedAndTheNextSaveWritesEverything)
{
    // Only the path is made here. With no folder behind it, creating the file fails, which is an
    // earlier failure than the rename one above.
    const std::string missingFolder = _folder.File("not-created-yet");
    LevelPlayedData played;
    played.Init(5, true, missingFolder);
    played.SaveIDToList(12, LevelGoal::FoundPortals);
    EXPECT_FALSE(played.SaveData(missingFolder));
    // The count covers everything so far, Init as well as the failed SaveData.
    EXPECT_EQ(_log.CountAtLevel(engine::LogLevel::Error), 2) << _log.Dump();
    EXPECT_LOG(_log, "progress", "LevelPlayedData5.dat: creating");

    std::filesystem::create_directory(missingFolder);
    // Id 12 is not added again, so finding it in the file shows that the failed save left the list
    // in memory intact.
    ASSERT_TRUE(played.SaveData(missingFolder));
    Result<LevelPlayedSaveFile> written =
        DecodeLevelPlayedSaveFile(ReadFileBytes(missingFolder + "/LevelPlayedData5.dat"));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->m_foundPortals, std::vector<std::int32_t>{12});
}

TEST_F(SaveRecoveryTest, DamagedFileThatCannotBeMovedAsideStaysAndIsNotOverwrittenAtStart)
{
    const std::vector<std::uint8_t> damaged = {0x00};
    WriteFileBytes(PlayerFile(), damaged);
    // Set before InitSaveFile so that moving the damaged file aside fails. Its bytes must then
    // stay in place, as they are the only copy.
    _disk->m_failRenames = true;

    PlayerData player(PlayerData::Settings{}, _disk);
    player.InitSaveFile(_folder.Path());
    EXPECT_EQ(ReadFileBytes(PlayerFile()), damaged);
    // The player still starts with its one level record, although no file could be read or
    // replaced.
    EXPECT_EQ(player.p_levels().size(), 1u);
    EXPECT_LOG(_log, "progress", "it could not be moved aside");
}

TEST_F(SaveRecoveryTest, OversizedOrNonRegularFilesAreRefusedBeforeReading)
{
    // A folder under the save file's own name exists but is not a regular file, so Read has to
    // check the kind and not just the existence.
    std::filesystem::create_directory(PlayerFile());
    Result<std::vector<std::uint8_t>> folder = _disk->Read(PlayerFile());
    ASSERT_FALSE(folder);
    EXPECT_EQ(folder.Error().m_what, "not a regular file");

    const std::string big = _folder.File("big.dat");
    WriteFileBytes(big, {});
    // Grows the empty file to 1048577 bytes, one more than the limit, without the test having to
    // build that much data.
    std::filesystem::resize_file(big, kMaxSaveFileBytes + 1);
    Result<std::vector<std::uint8_t>> bytes = _disk->Read(big);
    ASSERT_FALSE(bytes);
    EXPECT_NE(bytes.Error().m_what.find("more than the 1048576 a save file may hold"), std::string::npos);
}

TEST_F(SaveRecoveryTest, FileThatMayNotBeReadStaysWhereItIsAndIsNeverWrittenOver)
{
    // Uses its own default disk, so a good file is in place before reading is denied.
    PlayerData earlier;
    earlier.DiscoverNewLevel(4);
    ASSERT_TRUE(earlier.SaveData(_folder.Path()));
    const std::vector<std::uint8_t> before = ReadFileBytes(PlayerFile());

    _disk->m_denyReading = true;
    PlayerData::Settings authored;
    authored.m_musicVolumeDb = -5.0f;
    PlayerData player(authored, _disk);
    player.InitSaveFile(_folder.Path());
    EXPECT_EQ(player.p_musicVolume(), -5.0f) << "play goes on from the defaults";
    EXPECT_LOG(_log, "progress", PlayerFile() + ": open: Permission denied; left where it is");
    // A file that cannot be opened may be perfectly good, so it must not be treated like one that
    // fails to decode.
    EXPECT_FALSE(std::filesystem::exists(PlayerFile() + ".damaged-1")) << "it is not damaged";

    player.DiscoverNewLevel(9);
    // The refusal lasts beyond InitSaveFile: this player never saw the file's contents, and saving
    // would replace the real progress with defaults. ResetAllLevels is held to the same rule,
    // checked through the bytes below.
    EXPECT_FALSE(player.SaveData(_folder.Path()));
    player.ResetAllLevels(_folder.Path());
    EXPECT_EQ(ReadFileBytes(PlayerFile()), before) << "nothing was written over it during the run";
    EXPECT_EQ(TemporariesBeside(PlayerFile()), 0);
}

TEST_F(SaveRecoveryTest, TwoWritersOfOneFileEachUseTheirOwnTemporary)
{
    // A writer whose rename is held back stands for one caught between its write and its rename.
    _disk->m_failRenames = true;
    PlayerData first(PlayerData::Settings{}, _disk);
    EXPECT_FALSE(first.SaveData(_folder.Path()));
    // Built without _disk, so its rename succeeds while the first writer's is still held back.
    PlayerData second;
    second.DiscoverNewLevel(3);
    ASSERT_TRUE(second.SaveData(_folder.Path()));
    // The starting level plus level 3 makes two; the first writer's data would have only one.
    EXPECT_EQ(PlayerFileRecord(PlayerFile()).m_levels.size(), 2u) << "the second writer's file is whole";
    EXPECT_EQ(TemporariesBeside(PlayerFile()), 0);
}

struct VolumeCase
{
    const char* m_reason;
    float m_saved;
    float m_expected;
    // True expects exactly one warning, false expects none.
    bool m_warned;
};

void PrintTo(const VolumeCase& c, std::ostream* out)
{
    *out << c.m_reason;
}

class SavedVolumeTest : public testing::TestWithParam<VolumeCase>
{};

TEST_P(SavedVolumeTest, OutOfRangeOrNotANumberIsBroughtBackWithAWarning)
{
    const VolumeCase& c = GetParam();
    testing_support::TempDir folder;
    testing_support::LogCapture log;
    PlayerData writer;
    writer.p_effectsVolume(c.m_saved);
    writer.p_musicVolume(-12.0f);
    // With the starting level this makes two records, enough to show that one bad volume does not
    // discard the rest of the file.
    writer.DiscoverNewLevel(2);
    ASSERT_TRUE(writer.SaveData(folder.Path()));

    PlayerData::Settings authored;
    // Set on the reader alone, so in the not-a-number case it shows that the fallback is the
    // reader's authored value.
    authored.m_effectsVolumeDb = -3.0f;
    PlayerData reader(authored);
    reader.InitSaveFile(folder.Path());
    // NaN equals nothing, itself included, so a NaN that slipped through would fail here.
    EXPECT_FLOAT_EQ(reader.p_effectsVolume(), c.m_expected);
    EXPECT_FLOAT_EQ(reader.p_musicVolume(), -12.0f) << "the other values are kept";
    EXPECT_EQ(reader.p_levels().size(), 2u);
    EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Warning), c.m_warned ? 1 : 0) << log.Dump();
    if (c.m_warned)
    {
        EXPECT_LOG(log, "progress", "PlayerData.dat");
        EXPECT_LOG(log, "progress", "m_effectsVolume:");
    }
}

// The accepted range is -80 to 20, and the last case shows that the floor belongs to it: -80 gives
// no warning. NaN fails every ordered comparison, so clamping cannot place it and it needs the
// default instead.
const VolumeCase kVolumeCases[] = {
    {"far too loud is brought down to the mixer's top", 1000.0f, 20.0f, true},
    {"below silence is brought up to the floor", -1e9f, -80.0f, true},
    {"minus infinity is the floor", -std::numeric_limits<float>::infinity(), -80.0f, true},
    {"not a number goes back to the default", std::numeric_limits<float>::quiet_NaN(), -3.0f, true},
    {"the floor itself is kept without a word", -80.0f, -80.0f, false},
};

// No name generator is given, so gtest numbers the cases 0 to 4. The reasons contain spaces and
// could not serve as names; PrintTo shows them instead.
INSTANTIATE_TEST_SUITE_P(Volumes, SavedVolumeTest, testing::ValuesIn(kVolumeCases));

} // namespace
} // namespace Gribo
