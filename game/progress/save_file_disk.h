// Disk access of the save files. Replace never leaves a half-written save behind: the new bytes go
// to a temporary file beside the old one, are flushed to the device, and only then renamed over
// it, so a crash or a power cut at any moment leaves either the old file or the new one whole.
#pragma once

#include "game/progress/save_result.h"

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace Gribo {

/// No save file comes near this (a player file with 100 levels is under 3 KiB); a larger file is
/// refused before it is read, and never written.
inline constexpr std::size_t kMaxSaveFileBytes = std::size_t{1} << 20;

class SaveFileDisk
{
public:
    virtual ~SaveFileDisk() = default;

    bool Exists(const std::string& path) const;
    /// The whole file; anything but a regular file of at most kMaxSaveFileBytes is refused. A file
    /// that exists but may not be read is never written over by this disk afterwards.
    Result<std::vector<std::uint8_t>> Read(const std::string& path);
    /// Writes a temporary file of its own beside path (path + ".tmp-" and six characters, created
    /// exclusively), flushes it to the device, then renames it over path. The rename itself
    /// is not flushed: a power cut just after it may bring back the old file, whole.
    Status Replace(const std::string& path, std::span<const std::uint8_t> bytes);
    /// Removes the temporary files a crash during an earlier save left beside path.
    void RemoveLeftoverTemporaries(const std::string& path);
    /// Renames path to path + ".damaged-N" with the smallest N not taken; gives the new path.
    Result<std::string> MoveAside(const std::string& path);

protected:
    /// The step that makes a file appear under its new name; tests make it fail to stand for a
    /// crash between the temporary write and the rename.
    virtual Status Rename(const std::string& from, const std::string& to);
    /// open(2) for reading: a descriptor, or -1 with errno set; tests stand in for the system.
    virtual int OpenForReading(const std::string& path) const;

private:
    std::set<std::string> _untouchable;
};

} // namespace Gribo
