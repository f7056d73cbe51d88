/*
 * Holds the player's progress in memory and carries it to and from the save file. A PlayerSaveFile
 * member sits between the two: saving copies the live values into it and encodes it, loading
 * decodes into it and copies the values back. InitSaveFile runs the load and falls back to a save
 * when there is no usable file; changes made later reach the disk only through SaveData or
 * ResetAllLevels.
 */
#include "game/progress/player_data.h"

#include "game/progress/save_file_io.h"

#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

namespace Gribo {
namespace {

// A saved volume the mixer cannot take is brought into its range; one that is not a number goes
// back to the value in use before the file was read.
float CheckedVolume(float saved, float fallback, const char* field, const std::string& path)
{
    constexpr float kLowest = engine::AudioMixer::kMinVolumeDb;
    constexpr float kHighest = engine::AudioMixer::kMaxVolumeDb;
    // A NaN fails both comparisons, so it reaches the correction below along with values that are
    // out of range.
    if (saved >= kLowest && saved <= kHighest)
    {
        return saved;
    }
    // NaN is tested first because clamp cannot order it and would hand it back. An infinity does
    // clamp, to the nearest limit.
    const float kept = std::isnan(saved) ? fallback : std::clamp(saved, kLowest, kHighest);
    engine::LogWarning("progress", std::filesystem::path(path).filename().string(),
                       "%s: %g dB is outside %g..%g dB; using %g dB (the other values are kept)", field,
                       static_cast<double>(saved), static_cast<double>(kLowest),
                       static_cast<double>(kHighest), static_cast<double>(kept));
    return kept;
}

} // namespace

PlayerData::PlayerData() : PlayerData(Settings{})
{}

PlayerData::PlayerData(Settings settings, std::shared_ptr<SaveFileDisk> disk)
    : _masterVolume(settings.m_masterVolumeDb), _effectsVolume(settings.m_effectsVolumeDb),
      _musicVolume(settings.m_musicVolumeDb), _harvesterFound(settings.m_harvesterFound),
      _hammerFound(settings.m_hammerFound), _triggerFound(settings.m_triggerFound),
      _superFound(settings.m_superFound), _restartsNumber(settings.m_restartsNumber),
      _playedLevel(settings.m_playedLevel), _fileName(std::move(settings.m_fileName)), _disk(std::move(disk))
{
    // Each authored level is copied into a shared record of its own, which is what lets holders
    // keep it independently of the list.
    for (const Level& level : settings.m_levels)
    {
        _levels.push_back(std::make_shared<Level>(level));
    }
}

std::shared_ptr<PlayerData::Level> PlayerData::GetLevelByNumber(int i) const
{
    for (const std::shared_ptr<Level>& level : _levels)
    {
        if (level->p_level() == i)
        {
            return level;
        }
    }
    return nullptr;
}

void PlayerData::DiscoverNewLevel(int id)
{
    // A second record with the same number could not be reached through GetLevelByNumber, which
    // stops at the first match.
    if (GetLevelByNumber(id) != nullptr)
    {
        engine::LogError(
            "progress", "",
            "<b>PlayerData : </b> Le Level à ajouter est déjà dans la liste des Level découverts.");
        return;
    }
    _levels.push_back(std::make_shared<Level>(id));
}

void PlayerData::ResetAllLevels(const std::string& dataFolder)
{
    // Records still held elsewhere become detached here: changes made to them no longer reach the
    // list or the save file.
    _levels.clear();
    _levels.push_back(std::make_shared<Level>(0));
    _harvesterFound = false;
    _hammerFound = false;
    _triggerFound = false;
    _superFound = false;
    // Saturates: a count at its largest stays there instead of overflowing.
    if (_restartsNumber < std::numeric_limits<std::int32_t>::max())
    {
        _restartsNumber += 1;
    }
    _playedLevel = 0;
    // Saving comes last so that the file receives the complete reset, including the new restart
    // count.
    SaveData(dataFolder);
}

void PlayerData::InitSaveFile(const std::string& dataFolder)
{
    // The path must be set before loading, since both the load and the volume warnings use it.
    SetFilePath(dataFolder);
    // Decoding finishes before any live value is touched. When it fails, the authored values are
    // still in place for the save below.
    const LoadOutcome outcome = LoadSaveFile(*_disk, _filePath, [this](std::span<const std::uint8_t> bytes) {
        Result<PlayerSaveFile> record = DecodePlayerSaveFile(bytes);
        if (!record)
        {
            return Status(record.Error());
        }
        _playerSaveFile = std::move(*record);
        PrepareDataLoaded();
        return OkStatus();
    });
    // A damaged file now sits aside: start a fresh one from the authored values, as on a first run.
    // A file that may not be read is left alone; the run goes on from the defaults in memory.
    if (outcome == LoadOutcome::Missing || outcome == LoadOutcome::MovedAside)
    {
        SaveData(dataFolder);
    }
}

bool PlayerData::SaveData(const std::string& dataFolder)
{
    SetFilePath(dataFolder);
    PrepareDataToSave();
    return WriteSaveFile(*_disk, _filePath, EncodePlayerSaveFile(_playerSaveFile));
}

void PlayerData::SetFilePath(const std::string& dataFolder)
{
    _filePath = dataFolder + "/" + _fileName;
}

void PlayerData::PrepareDataToSave()
{
    _playerSaveFile.m_masterVolume = _masterVolume;
    _playerSaveFile.m_effectsVolume = _effectsVolume;
    _playerSaveFile.m_musicVolume = _musicVolume;
    // The file has no boolean members, so flags are stored as integers.
    _playerSaveFile.m_harvesterFound = _harvesterFound ? 1 : 0;
    _playerSaveFile.m_hammerFound = _hammerFound ? 1 : 0;
    _playerSaveFile.m_triggerFound = _triggerFound ? 1 : 0;
    _playerSaveFile.m_superFound = _superFound ? 1 : 0;
    _playerSaveFile.m_restartsNumber = _restartsNumber;
    _playerSaveFile.m_playedLevel = _playedLevel;
    // The record is kept between saves, so without this each save would append the levels again
    // after the earlier ones.
    _playerSaveFile.m_levels.clear();
    for (const std::shared_ptr<Level>& level : _levels)
    {
        // The order must match the kLevel...Index constants that loading uses. Level 2,
        // discovered, score 30, one portal point and not reset becomes {2, 1, 30, 1, 0}.
        _playerSaveFile.m_levels.push_back({level->p_level(), level->p_discoveredOnMap() ? 1 : 0,
                                            level->p_score(), level->p_scorePortals(),
                                            level->p_isReset() ? 1 : 0});
    }
}

void PlayerData::PrepareDataLoaded()
{
    // The current value is passed as the fallback, so a saved NaN leaves the volume as it was
    // before loading.
    _masterVolume = CheckedVolume(_playerSaveFile.m_masterVolume, _masterVolume, "m_masterVolume", _filePath);
    _effectsVolume =
        CheckedVolume(_playerSaveFile.m_effectsVolume, _effectsVolume, "m_effectsVolume", _filePath);
    _musicVolume = CheckedVolume(_playerSaveFile.m_musicVolume, _musicVolume, "m_musicVolume", _filePath);
    // Any nonzero number counts as found, so a stored 2 loads as true and is written back as 1.
    _harvesterFound = _playerSaveFile.m_harvesterFound != 0;
    _hammerFound = _playerSaveFile.m_hammerFound != 0;
    _triggerFound = _playerSaveFile.m_triggerFound != 0;
    _superFound = _playerSaveFile.m_superFound != 0;
    _restartsNumber = _playerSaveFile.m_restartsNumber;
    _playedLevel = _playerSaveFile.m_playedLevel;
    _levels.clear();
    for (const auto& inner : _playerSaveFile.m_levels)
    {
        // The constructor sets the reset flag, so the saved flag has to be applied afterwards, or
        // each loaded level would count as reset.
        auto level = std::make_shared<Level>(inner[kLevelNumberIndex]);
        level->p_discoveredOnMap(inner[kLevelDiscoveredOnMapIndex] != 0);
        level->p_score(inner[kLevelScoreIndex]);
        level->p_scorePortals(inner[kLevelScorePortalsIndex]);
        level->p_isReset(inner[kLevelIsResetIndex] != 0);
        _levels.push_back(std::move(level));
    }
}

} // namespace Gribo
