// Gribo.LevelPlayedSaveFile: the root record of a per-level save file, and its exact byte layout.
#pragma once

#include "game/progress/nrbf_reader.h"
#include "game/progress/save_result.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Gribo {

inline constexpr std::string_view kLevelPlayedSaveFileClass = "Gribo.LevelPlayedSaveFile";

/// The ids of the level objects collected, in the order they were collected.
struct LevelPlayedSaveFile
{
    std::vector<std::int32_t> m_grabbedCoins;
    std::vector<std::int32_t> m_foundPortals;
    std::vector<std::int32_t> m_finishedMinigames;

    bool operator==(const LevelPlayedSaveFile&) const = default;
};

std::vector<std::uint8_t> EncodeLevelPlayedSaveFile(const LevelPlayedSaveFile& record);
Result<LevelPlayedSaveFile> DecodeLevelPlayedSaveFile(const NrbfDocument& document);
Result<LevelPlayedSaveFile> DecodeLevelPlayedSaveFile(std::span<const std::uint8_t> bytes);

} // namespace Gribo
