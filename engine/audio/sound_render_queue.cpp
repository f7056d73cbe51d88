/*
 * Renders synthesised sounds on several threads and hands the samples to their clips. Create
 * builds the clips first, so that a clip and its sound share one index into _sounds, _clips and
 * _states. MakeNow and MakeAll both claim a sound through Take, which moves its state from Waiting
 * to Rendering, and pass it on to RenderBatch. RenderBatch renders the parts in parallel, mixes
 * them, fills the clip and sets Made, or sets Waiting again when stopped.
 */
#include "engine/audio/sound_render_queue.h"

#include <algorithm>
#include <thread>

namespace engine {
namespace {

// Runs work(0) .. work(count - 1) on a few threads, the lower indices first.
template <class Work> void ParallelFor(size_t count, const Work& work)
{
    std::atomic<size_t> next{0};
    const auto run = [&] {
        for (size_t at = next++; at < count; at = next++)
        {
            work(at);
        }
    };
    // hardware_concurrency may return 0 when it cannot tell, hence the lower bound. The calling
    // thread works too, so the pool holds one thread fewer.
    const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 16);
    std::vector<std::thread> pool;
    for (size_t i = 1; i < std::min(threads, count); ++i)
    {
        pool.emplace_back(run);
    }
    run();
    for (std::thread& thread : pool)
    {
        // The threads use next and work by reference, so they must end before this function
        // returns.
        thread.join();
    }
}

/// Frames of sound rendered at once: the temporary buffers of one batch stay within a few tens of
/// megabytes however many sounds the bank holds (a longer sound is a batch of its own).
constexpr size_t kBatchFramesSeconds = 60;

} // namespace

std::shared_ptr<SoundRenderQueue> SoundRenderQueue::Create(std::vector<synth::SoundDesc> sounds,
                                                           int sampleRate, std::vector<ClipPtr>& clips)
{
    auto queue = std::make_shared<SoundRenderQueue>(std::move(sounds), sampleRate);
    clips.clear();
    for (size_t i = 0; i < queue->_sounds.size(); ++i)
    {
        const synth::SoundDesc& sound = queue->_sounds[i];
        auto clip = std::make_shared<AudioClip>(sound.m_name, sampleRate, sound.m_channels == 1 ? 1 : 2,
                                                synth::SoundFrames(sound, sampleRate), queue, i);
        // Kept as a weak reference, so the queue does not keep a clip alive.
        queue->_clips.push_back(clip);
        clips.push_back(std::move(clip));
    }
    return queue;
}

// _states takes its size from _sounds, because the parameter is already moved from; this relies on
// _sounds being declared first. _clips starts empty, and Create must fill it before anything is
// rendered.
SoundRenderQueue::SoundRenderQueue(std::vector<synth::SoundDesc> sounds, int sampleRate)
    : _sounds(std::move(sounds)), _sampleRate(sampleRate),
      _states(std::make_unique<std::atomic<uint8_t>[]>(_sounds.size()))
{
    for (size_t i = 0; i < _sounds.size(); ++i)
    {
        _states[i].store(Waiting);
    }
}

bool SoundRenderQueue::Take(size_t index)
{
    uint8_t expected = Waiting;
    return _states[index].compare_exchange_strong(expected, Rendering);
}

void SoundRenderQueue::MakeNow(size_t index)
{
    if (Take(index))
    {
        RenderBatch({index}, nullptr);
    }
}

bool SoundRenderQueue::MakeAll(const std::atomic<bool>& stop)
{
    const size_t batchFrames = static_cast<size_t>(_sampleRate) * kBatchFramesSeconds;
    std::vector<size_t> batch;
    size_t frames = 0;
    for (size_t i = 0; i < _sounds.size() && !stop; ++i)
    {
        const size_t length = synth::SoundFrames(_sounds[i], _sampleRate);
        // The batch is rendered before sound i is claimed, so a reader can still take that sound
        // meanwhile. At 48000 Hz the limit is 2880000 frames: sounds of 40 and 30 seconds go into
        // separate batches.
        if (!batch.empty() && frames + length > batchFrames)
        {
            RenderBatch(batch, &stop);
            batch.clear();
            frames = 0;
        }
        if (Take(i))
        {
            batch.push_back(i);
            frames += length;
        }
    }
    // Needed after a stop as well: RenderBatch then puts the claimed sounds back to Waiting, or
    // nobody could take them again.
    if (!batch.empty())
    {
        RenderBatch(batch, &stop);
    }
    if (stop)
    {
        return false;
    }
    // Sounds that readers took are theirs to finish.
    for (const std::weak_ptr<AudioClip>& weak : _clips)
    {
        if (const std::shared_ptr<AudioClip> clip = weak.lock())
        {
            clip->Samples();
        }
    }
    return true;
}

// Long sounds in several runs of time at once, the costliest work first; the result does not
// depend on the number of threads.
void SoundRenderQueue::RenderBatch(const std::vector<size_t>& batch, const std::atomic<bool>* stop)
{
    struct Task
    {
        // An index into batch, not into _sounds.
        size_t sound;
        size_t part;
        size_t parts;
        double cost;
    };
    std::vector<Task> tasks;
    std::vector<std::vector<synth::PartialRender>> renders(batch.size());
    for (size_t b = 0; b < batch.size(); ++b)
    {
        const synth::SoundDesc& sound = _sounds[batch[b]];
        const size_t parts = synth::PartsWorthRendering(sound);
        renders[b].resize(parts);
        const double cost = sound.m_durationSeconds + static_cast<double>(sound.m_notes.size()) / parts;
        for (size_t part = 0; part < parts; ++part)
        {
            tasks.push_back(Task{b, part, parts, cost});
        }
    }
    std::stable_sort(tasks.begin(), tasks.end(),
                     [](const Task& a, const Task& b) { return a.cost > b.cost; });
    const auto stopped = [&] { return stop != nullptr && stop->load(); };
    ParallelFor(tasks.size(), [&](size_t at) {
        const Task& task = tasks[at];
        if (!stopped())
        {
            // Each task writes to its own slot, sized beforehand, so no lock is needed.
            renders[task.sound][task.part] =
                synth::RenderPart(_sounds[batch[task.sound]], _sampleRate, task.part, task.parts);
        }
    });
    // Read once, so the whole batch is either kept or given back even if stop changes during the
    // mixing.
    const bool complete = !stopped();
    ParallelFor(batch.size(), [&](size_t b) {
        const size_t index = batch[b];
        if (!complete)
        {
            _states[index].store(Waiting);
            return;
        }
        if (const std::shared_ptr<AudioClip> clip = _clips[index].lock())
        {
            clip->SetMade(synth::MixParts(_sounds[index], _sampleRate, std::move(renders[b])));
        }
        renders[b] = {};
        _states[index].store(Made);
    });
}

} // namespace engine
