// The game's sounds by name. Load reads content/sound: bank.json names the mixer's groups and the
// files of voices, effects and music; every sound is rendered by the synthesiser, several at once
// and in batches of bounded size, unless the disk cache holds the clips rendered from exactly these
// files by this synthesiser. A load may leave the rendering to a worker thread: the clips are there
// at once with their true lengths, and one read before the worker reaches it is rendered by its
// reader (so what plays never depends on the worker's progress). A broken sound is reported (file,
// field, what is wrong) and left out; the others still load. Clip() of an unknown name logs an
// error and gives nullptr.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/synth_sound.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SoundBankLoad
{
    /// One line per problem: "effects.json: sounds[2].notes[0].voice: unknown voice \"pluk\"".
    std::vector<std::string> m_errors;
    /// The mixer groups bank.json describes (empty when it names none).
    std::vector<AudioMixer::GroupDesc> m_mixerGroups;
    int m_soundCount = 0;
    enum class Source
    {
        Rendered,
        Cache,
        Silent,
    };
    Source m_source = Source::Rendered;
    bool Ok() const { return m_errors.empty(); }
};

struct SoundBankOptions
{
    /// Folder of the rendered-sound cache; empty: render every time and keep nothing.
    std::string m_cacheFolder;
    /// Silent clips of the true lengths instead of rendering: for runs that nobody hears. Sources
    /// behave exactly as with the real sounds.
    bool m_silent = false;
    /// Return before rendering: StartRendering renders on a worker thread, and a clip read
    /// before that renders there and then. The cache is written once every sound is made.
    bool m_deferRendering = false;
};

class SoundBank
{
public:
    static constexpr int kSampleRate = 44100;

    SoundBank();
    /// Stops a worker between two batches (what it left is rendered when read).
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    /// Reads folder/bank.json and what it names, renders every sound and adds it (replacing clips
    /// of the same name). Errors are logged as well as returned.
    SoundBankLoad Load(const std::string& folder, const SoundBankOptions& options = {});

    /// Renders what a deferred load left on a worker thread (once; nothing when nothing is left).
    void StartRendering();
    /// Renders what is left on this thread, or waits for the worker; then the cache is written.
    void FinishRendering();

    void Add(ClipPtr clip);
    /// The clip, or nullptr (no log).
    ClipPtr Find(std::string_view name) const;
    /// The clip, or nullptr with an error line naming the missing sound (once per name).
    ClipPtr Clip(std::string_view name) const;
    std::vector<std::string> Names() const;
    size_t Size() const { return _clips.size(); }

private:
    struct Rendering;

    void StopRendering();
    std::vector<ClipPtr> ClipsFor(std::vector<synth::SoundDesc> sounds, uint64_t key,
                                  const SoundBankOptions& options, SoundBankLoad& result);

    std::map<std::string, ClipPtr, std::less<>> _clips;
    std::unique_ptr<Rendering> _rendering;
    mutable std::set<std::string, std::less<>> _reportedMissing;
};

} // namespace engine
