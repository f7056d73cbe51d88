/*
 * Keeps one level's collected ids in memory and moves them to and from that level's save file.
 * Init builds the file path, then either overwrites the file with an empty record or decodes it
 * into the lists; SaveData copies the lists into the record and encodes it. Both go through
 * SetFilePath, so a save goes to the level last given to Init. New ids change the lists alone, so
 * they are lost unless SaveData runs before the next Init.
 */
#include "game/progress/level_played_data.h"

#include "game/progress/save_file_io.h"

#include "engine/core/log.h"

#include <algorithm>

namespace Gribo {

// "LevelPlayedData.dat" with '.' and level 3 gives "LevelPlayedData3.dat"; "a.b.c" gives "a3.b".
std::optional<std::string> LevelSaveFileName(const std::string& pattern, char separator, int level)
{
    const std::size_t first = pattern.find(separator);
    if (first == std::string::npos)
    {
        return std::nullopt;
    }
    const std::size_t second = pattern.find(separator, first + 1);
    const std::string tail =
        pattern.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    return pattern.substr(0, first) + std::to_string(level) + separator + tail;
}

LevelPlayedData::LevelPlayedData() : LevelPlayedData(Settings{})
{}

LevelPlayedData::LevelPlayedData(Settings settings, std::shared_ptr<SaveFileDisk> disk)
    : _fileName(std::move(settings.m_fileName)), _disk(std::move(disk)), _separator(settings.m_separator)
{}

void LevelPlayedData::Init(int currentLevel, bool isReset, const std::string& dataFolder)
{
    // The lists must be emptied before loading, because PrepareDataLoaded appends to them and
    // would otherwise mix in the previous level's ids.
    m_grabbedCoins.clear();
    m_foundPortals.clear();
    m_finishedMinigames.clear();
    _currentLevel = currentLevel;
    if (!SetFilePath(dataFolder))
    {
        return;
    }
    if (isReset)
    {
        SaveData(dataFolder);
        return;
    }
    // A missing or damaged file leaves the lists empty; nothing is written until the next save.
    LoadSaveFile(*_disk, _filePath, [this](std::span<const std::uint8_t> bytes) {
        Result<LevelPlayedSaveFile> record = DecodeLevelPlayedSaveFile(bytes);
        if (!record)
        {
            return Status(record.Error());
        }
        // The record is replaced only once decoding has succeeded. After a failure it may still
        // hold an earlier level's ids, but the lists stay empty and the next save overwrites all
        // three fields.
        _levelPlayedSaveFile = std::move(*record);
        PrepareDataLoaded();
        return OkStatus();
    });
}

bool LevelPlayedData::SaveData(const std::string& dataFolder)
{
    if (!SetFilePath(dataFolder))
    {
        return false;
    }
    PrepareDataToSave();
    return WriteSaveFile(*_disk, _filePath, EncodeLevelPlayedSaveFile(_levelPlayedSaveFile));
}

// Ids are not checked for duplicates: one given twice is stored and saved twice, so a caller that
// cares asks DoesIDExistInList first.
void LevelPlayedData::SaveIDToList(int id, LevelGoal goal)
{
    // This object is not const, so writing through the list ListOf found is sound.
    if (const std::vector<std::int32_t>* list = ListOf(goal))
    {
        const_cast<std::vector<std::int32_t>*>(list)->push_back(id);
    }
}

bool LevelPlayedData::DoesIDExistInList(int id, LevelGoal goal) const
{
    const std::vector<std::int32_t>* list = ListOf(goal);
    return list != nullptr && std::find(list->begin(), list->end(), id) != list->end();
}

bool LevelPlayedData::SetFilePath(const std::string& dataFolder)
{
    const std::optional<std::string> fileName = LevelSaveFileName(_fileName, _separator, _currentLevel);
    if (!fileName)
    {
        // Clearing the path keeps p_filePath from naming a file built earlier for another level.
        _filePath.clear();
        engine::LogError("progress", "LevelPlayedData",
                         "the file-name pattern \"%s\" holds no separator '%c': level %d is neither read nor "
                         "written",
                         _fileName.c_str(), _separator, _currentLevel);
        return false;
    }
    _filePath = dataFolder + "/" + *fileName;
    return true;
}

void LevelPlayedData::PrepareDataToSave()
{
    _levelPlayedSaveFile.m_grabbedCoins = m_grabbedCoins;
    _levelPlayedSaveFile.m_foundPortals = m_foundPortals;
    _levelPlayedSaveFile.m_finishedMinigames = m_finishedMinigames;
}

void LevelPlayedData::PrepareDataLoaded()
{
    const LevelPlayedSaveFile& record = _levelPlayedSaveFile;
    m_grabbedCoins.insert(m_grabbedCoins.end(), record.m_grabbedCoins.begin(), record.m_grabbedCoins.end());
    m_foundPortals.insert(m_foundPortals.end(), record.m_foundPortals.begin(), record.m_foundPortals.end());
    m_finishedMinigames.insert(m_finishedMinigames.end(), record.m_finishedMinigames.begin(),
                               record.m_finishedMinigames.end());
}

const std::vector<std::int32_t>* LevelPlayedData::ListOf(LevelGoal goal) const
{
    switch (goal)
    {
    case LevelGoal::GrabbedCoins:
        return &m_grabbedCoins;
    case LevelGoal::FoundPortals:
        return &m_foundPortals;
    case LevelGoal::FinishedMinigames:
        return &m_finishedMinigames;
    }
    // Reached when goal holds a number outside the enumerators, for instance after a cast from an
    // integer.
    return nullptr;
}

} // namespace Gribo
