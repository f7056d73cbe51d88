// The rendered sound bank kept on disk between runs, so that only the first run after a change of
// the sounds (or of the synthesiser) pays for rendering, and a run holds only the clips it plays. One
// file holds every clip and the key of what it was rendered from; a file with another key, or whose
// header is damaged, reads as absent and is written anew; a clip whose samples are damaged is rendered
// again when it is read. Writes go to a temporary file renamed over the old one, so a run killed
// while writing leaves the old file or none, never half of one.
#pragma once

#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <functional>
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
/// Renders clip `index` of the bank again, for a cached clip whose samples turn out damaged.
using RenderAgain = std::function<ClipPtr(size_t index)>;
/// The clips stored under key, or nullopt when the file is missing, stale, of the wrong size or has
/// a damaged header (why). A clip's samples are read from the file only when first needed (the file
/// stays open, so a newer file renamed over it changes nothing) and checked then: damaged ones come
/// from renderAgain (silence without it), and the file is removed for the next run to write anew.
std::optional<std::vector<ClipPtr>> Read(const std::string& path, uint64_t key, RenderAgain renderAgain,
                                         std::string* why);
/// Stores the clips under key; false (with why) when the file could not be written.
bool Write(const std::string& path, uint64_t key, const std::vector<ClipPtr>& clips, std::string* why);

} // namespace sound_cache
} // namespace engine
