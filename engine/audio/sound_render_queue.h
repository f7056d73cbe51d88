// The sounds of a bank waiting to be rendered: their clips exist at once with their true lengths
// and fill as the queue renders them, lowest first, in batches of bounded size (on a worker thread,
// or on the thread that loads the bank). A clip read before its turn is rendered by its reader
// there and then; one that a batch already holds is waited for. Each sound is rendered once,
// always the same way, so the samples never depend on who rendered them.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth_sound.h"

#include <atomic>
#include <memory>
#include <vector>

namespace engine {

class SoundRenderQueue final : public ClipMaker, public std::enable_shared_from_this<SoundRenderQueue>
{
public:
    /// The queue and its clips (pending, in the order of the sounds).
    static std::shared_ptr<SoundRenderQueue> Create(std::vector<synth::SoundDesc> sounds, int sampleRate,
                                                    std::vector<ClipPtr>& clips);

    SoundRenderQueue(std::vector<synth::SoundDesc> sounds, int sampleRate);

    void MakeNow(size_t index) override;
    /// Renders every sound nobody has taken yet and waits for those others took; stops between
    /// batches once `stop` is set (the sounds of an unfinished batch go back to the queue). True
    /// when every clip is made.
    bool MakeAll(const std::atomic<bool>& stop);

private:
    enum State : uint8_t
    {
        Waiting,
        Rendering,
        Made,
    };

    bool Take(size_t index);
    void RenderBatch(const std::vector<size_t>& batch, const std::atomic<bool>* stop);

    std::vector<synth::SoundDesc> _sounds;
    int _sampleRate;
    std::vector<std::weak_ptr<AudioClip>> _clips;
    std::unique_ptr<std::atomic<uint8_t>[]> _states;
};

} // namespace engine
