// The rendered sound bank kept on disk between runs, so that only the first run after a change of
// the sounds (or of the synthesiser) pays for rendering. One file holds every clip and the key of
// what it was rendered from; a file with another key, or damaged in any way, reads as absent and
// is written anew. Writes go to a temporary file renamed over the old one, so a run killed while
// writing leaves the old file or none, never half of one.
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
/// The clips stored under key, or nullopt when the file is missing, stale or damaged (why).
std::optional<std::vector<ClipPtr>> Read(const std::string& path, uint64_t key, std::string* why);
/// Stores the clips under key; false (with why) when the file could not be written.
bool Write(const std::string& path, uint64_t key, const std::vector<ClipPtr>& clips, std::string* why);

} // namespace sound_cache
} // namespace engine
