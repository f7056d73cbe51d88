// PlayerData: everything the player has achieved and chosen (volumes, found characters, restarts,
// last level started, one record per known level). One instance lives in the asset registry and
// every scene shares it; the in-memory values are the truth and each SaveData rewrites the whole
// player save file. Calls that touch the disk take the persistent data folder (no trailing "/").
#pragma once

#include "game/progress/player_save_file.h"
#include "game/progress/save_file_disk.h"

#include <memory>
#include <string>
#include <vector>

namespace Gribo {

class PlayerData
{
public:
    /// The player's record of one level. Holders keep it by shared pointer: it stays valid after
    /// the list grows, and after a reset drops it from the list.
    class Level
    {
    public:
        /// A new record starts with its reset flag set, so the level's first play starts empty.
        explicit Level(int level) : _level(level) {}

        int p_level() const { return _level; }
        bool p_discoveredOnMap() const { return _discoveredOnMap; }
        void p_discoveredOnMap(bool discovered) { _discoveredOnMap = discovered; }
        int p_score() const { return _score; }
        void p_score(int score) { _score = score; }
        int p_scorePortals() const { return _scorePortals; }
        void p_scorePortals(int scorePortals) { _scorePortals = scorePortals; }
        bool p_isReset() const { return _isReset; }
        void p_isReset(bool isReset) { _isReset = isReset; }

        void AddToScoreCoins(int number) { _score += number; }
        void AddToScorePortals() { _scorePortals += 1; }

    private:
        int _level;
        bool _discoveredOnMap = false;
        int _score = 0;
        int _scorePortals = 0;
        bool _isReset = true;
    };

    /// The authored values: the progress of a first run, before any save file exists.
    struct Settings
    {
        float m_masterVolumeDb = 0.0f;
        float m_effectsVolumeDb = 0.0f;
        float m_musicVolumeDb = 0.0f;
        bool m_harvesterFound = false;
        bool m_hammerFound = false;
        bool m_triggerFound = false;
        bool m_superFound = false;
        int m_restartsNumber = 0;
        int m_playedLevel = 0;
        std::vector<Level> m_levels{Level(0)}; ///< a first run knows the first level only
        std::string m_fileName = "PlayerData.dat";
    };

    /// With the default settings.
    PlayerData();
    explicit PlayerData(Settings settings,
                        std::shared_ptr<SaveFileDisk> disk = std::make_shared<SaveFileDisk>());
    PlayerData(const PlayerData&) = delete;
    PlayerData& operator=(const PlayerData&) = delete;

    float p_masterVolume() const { return _masterVolume; }
    void p_masterVolume(float volumeDb) { _masterVolume = volumeDb; }
    float p_effectsVolume() const { return _effectsVolume; }
    void p_effectsVolume(float volumeDb) { _effectsVolume = volumeDb; }
    float p_musicVolume() const { return _musicVolume; }
    void p_musicVolume(float volumeDb) { _musicVolume = volumeDb; }
    int p_playedLevel() const { return _playedLevel; }
    void p_playedLevel(int level) { _playedLevel = level; }
    bool p_harvesterFound() const { return _harvesterFound; }
    void p_harvesterFound(bool found) { _harvesterFound = found; }
    bool p_hammerFound() const { return _hammerFound; }
    void p_hammerFound(bool found) { _hammerFound = found; }
    bool p_triggerFound() const { return _triggerFound; }
    void p_triggerFound(bool found) { _triggerFound = found; }
    bool p_superFound() const { return _superFound; }
    void p_superFound(bool found) { _superFound = found; }
    int p_restartsNumber() const { return _restartsNumber; }
    /// The known levels in the order they became known.
    const std::vector<std::shared_ptr<Level>>& p_levels() const { return _levels; }
    /// Empty until the first InitSaveFile or SaveData.
    const std::string& p_filePath() const { return _filePath; }

    /// The first record of that level number, or null.
    std::shared_ptr<Level> GetLevelByNumber(int i) const;
    /// Appends a new record unless the level is known (then an error line, and no change). Does not save.
    void DiscoverNewLevel(int id);
    /// Forgets every level but a fresh level 0, clears the found flags, counts the restart, then
    /// saves. The volumes stay.
    void ResetAllLevels(const std::string& dataFolder);
    /// Reads the save file into the asset, or writes the first one from the authored values. A file
    /// that cannot be read is moved aside and replaced by one holding the authored values.
    void InitSaveFile(const std::string& dataFolder);
    /// Rewrites the whole save file; false (after an error line) when it could not be written.
    bool SaveData(const std::string& dataFolder);

private:
    void SetFilePath(const std::string& dataFolder);
    void PrepareDataToSave();
    void PrepareDataLoaded();

    float _masterVolume;
    float _effectsVolume;
    float _musicVolume;
    bool _harvesterFound;
    bool _hammerFound;
    bool _triggerFound;
    bool _superFound;
    int _restartsNumber;
    int _playedLevel;
    std::vector<std::shared_ptr<Level>> _levels;
    std::string _filePath;
    std::string _fileName;
    PlayerSaveFile _playerSaveFile;
    std::shared_ptr<SaveFileDisk> _disk;
};

} // namespace Gribo
