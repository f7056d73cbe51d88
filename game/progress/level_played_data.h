// LevelPlayedData: the ids of the objects the player has collected in the level being played. One
// instance serves every level in turn: Init binds it to a level and loads (or resets) that level's
// own save file; collections change it in memory; SaveData writes it back. Calls that touch the
// disk take the persistent data folder (no trailing "/").
#pragma once

#include "game/progress/level_goal.h"
#include "game/progress/level_played_save_file.h"
#include "game/progress/save_file_disk.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Gribo {

/// The save-file name of a level: the pattern's text before its first separator, the level number,
/// the separator, then the text up to the next separator (anything later is dropped). None when
/// the pattern holds no separator.
std::optional<std::string> LevelSaveFileName(const std::string& pattern, char separator, int level);

class LevelPlayedData
{
public:
    struct Settings
    {
        std::string m_fileName = "LevelPlayedData.dat"; ///< pattern; must hold the separator
        char m_separator = '.';
    };

    /// With the default settings.
    LevelPlayedData();
    explicit LevelPlayedData(Settings settings,
                             std::shared_ptr<SaveFileDisk> disk = std::make_shared<SaveFileDisk>());
    LevelPlayedData(const LevelPlayedData&) = delete;
    LevelPlayedData& operator=(const LevelPlayedData&) = delete;

    /// Empties the lists and binds the record to the level. With isReset, writes the empty record
    /// over the level's file; otherwise loads the file if there is one.
    void Init(int currentLevel, bool isReset, const std::string& dataFolder);
    /// Writes the current level's file; false (after an error line) when it could not be written.
    bool SaveData(const std::string& dataFolder);
    /// Appends the id to the goal's list, in memory only; an unknown goal does nothing.
    void SaveIDToList(int id, LevelGoal goal);
    /// False for an unknown goal.
    bool DoesIDExistInList(int id, LevelGoal goal) const;

    int p_currentLevel() const { return _currentLevel; }
    /// Empty until the first Init, and after an Init whose file name could not be built.
    const std::string& p_filePath() const { return _filePath; }

    std::vector<std::int32_t> m_grabbedCoins;
    std::vector<std::int32_t> m_foundPortals;
    std::vector<std::int32_t> m_finishedMinigames;

private:
    bool SetFilePath(const std::string& dataFolder);
    void PrepareDataToSave();
    void PrepareDataLoaded();
    /// The list of the goal, or null for an unknown goal.
    const std::vector<std::int32_t>* ListOf(LevelGoal goal) const;

    int _currentLevel = 0;
    std::string _filePath;
    std::string _fileName;
    std::shared_ptr<SaveFileDisk> _disk;
    LevelPlayedSaveFile _levelPlayedSaveFile;
    char _separator;
};

} // namespace Gribo
