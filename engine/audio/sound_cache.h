// The rendered sound bank kept on disk between runs, so that only the first run after a change of
// the sounds (or of the synthesiser) pays for rendering, and a run holds only the clips it plays. One file
// holds every clip and the key of what it was rendered from; a file with another key, or damaged in any way,
// reads as absent and is written anew. Writes go to a temporary file renamed over the old one, so a run
// killed while writing leaves the old file or none, never half of one.
#pragma once

#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A fast 64-bit hash for keys and checksums (not for security).
class ContentHash
{
public:
    void Add(std::span<const uint8_t> bytes);
    /// One block of blockSize bytes added in pieces, the same as Add of the whole block: every
    /// piece but the last is a multiple of 8 bytes long.
    void AddPiece(std::span<const uint8_t> piece, bool last, size_t blockSize);
    void Add(std::string_view text);
    void Add(uint64_t value);
    uint64_t Value() const { return _state; }

private:
    uint64_t _state = 0x9e3779b97f4a7c15ull;
};

namespace sound_cache {

/// "$XDG_CACHE_HOME/gribo", else "$HOME/.cache/gribo", else "" (no cache).
std::string DefaultFolder();
/// The bank file inside the folder.
std::string FilePath(const std::string& folder);
/// The clips stored under key, or nullopt when the file is missing, stale or damaged (why). The
/// whole file is checked, but a clip's samples are read from it only when first needed (the file
/// stays open, so a newer file renamed over it changes nothing).
std::optional<std::vector<ClipPtr>> Read(const std::string& path, uint64_t key, std::string* why);
/// Stores the clips under key; false (with why) when the file could not be written.
bool Write(const std::string& path, uint64_t key, const std::vector<ClipPtr>& clips, std::string* why);

} // namespace sound_cache
} // namespace engine
