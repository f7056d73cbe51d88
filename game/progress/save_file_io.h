// Loading and saving one save file with the game's recovery rules: a file that is there but cannot
// be read is moved aside (never overwriting an earlier copy) and play goes on from the defaults;
// a failed save is logged and the progress stays in memory for the next save.
#pragma once

#include "game/progress/save_file_disk.h"
#include "game/progress/save_result.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace Gribo {

enum class LoadOutcome
{
    Loaded,
    Missing,
    MovedAside,   ///< the file could not be read and now sits under a ".damaged-N" name
    Unreadable,   ///< the file could not be read, nor moved aside; it is still at its path
    NoPermission, ///< the system refused to open it; left where it is and never written over
};

/// Decodes the file's bytes into the caller's record; called once, and only with the whole file.
using SaveFileDecoder = std::function<Status(std::span<const std::uint8_t>)>;

LoadOutcome LoadSaveFile(SaveFileDisk& disk, const std::string& path, const SaveFileDecoder& decode);
/// Replaces the file with the bytes; false (after an error line) when it could not be done.
bool WriteSaveFile(SaveFileDisk& disk, const std::string& path, std::span<const std::uint8_t> bytes);

} // namespace Gribo
