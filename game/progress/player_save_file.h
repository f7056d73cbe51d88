// Gribo.PlayerSaveFile: the root record of the player save file, and its exact byte layout.
#pragma once

#include "game/progress/nrbf_reader.h"
#include "game/progress/save_result.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Gribo {

inline constexpr std::string_view kPlayerSaveFileClass = "Gribo.PlayerSaveFile";

/// Positions in one level record of m_levels; the flags are stored as 1 or 0.
inline constexpr std::size_t kLevelNumberIndex = 0;
inline constexpr std::size_t kLevelDiscoveredOnMapIndex = 1;
inline constexpr std::size_t kLevelScoreIndex = 2;
inline constexpr std::size_t kLevelScorePortalsIndex = 3;
inline constexpr std::size_t kLevelIsResetIndex = 4;
inline constexpr std::size_t kLevelRecordLength = 5;

/// Fields in declaration order, which is also the order they are written in.
struct PlayerSaveFile
{
    float m_masterVolume = 0.0f;  ///< decibels
    float m_effectsVolume = 0.0f; ///< decibels
    float m_musicVolume = 0.0f;   ///< decibels
    std::int32_t m_harvesterFound = 0;
    std::int32_t m_hammerFound = 0;
    std::int32_t m_triggerFound = 0;
    std::int32_t m_superFound = 0;
    std::int32_t m_restartsNumber = 0;
    std::int32_t m_playedLevel = 0;
    std::vector<std::array<std::int32_t, kLevelRecordLength>> m_levels;

    bool operator==(const PlayerSaveFile&) const = default;
};

std::vector<std::uint8_t> EncodePlayerSaveFile(const PlayerSaveFile& record);
Result<PlayerSaveFile> DecodePlayerSaveFile(const NrbfDocument& document);
Result<PlayerSaveFile> DecodePlayerSaveFile(std::span<const std::uint8_t> bytes);

} // namespace Gribo
