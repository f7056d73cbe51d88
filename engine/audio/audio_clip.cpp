/*
 * Holds 16-bit samples that are either present from construction or handed over later by a maker,
 * possibly on another thread. For late samples _made is the gate: SetMade stores the rendered clip
 * before raising the flag, and Samples touches that clip only after seeing it raised, so readers
 * need no lock.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : _name(std::move(name)), _sampleRate(sampleRate), _channels(channels), _samples(std::move(samples))
{
    assert(sampleRate > 0 && (channels == 1 || channels == 2));
    // Drops an incomplete last frame: 7 stereo samples become 6, which is 3 frames.
    _samples.resize(_samples.size() - _samples.size() % static_cast<size_t>(_channels));
    _frames = _samples.size() / static_cast<size_t>(_channels);
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, size_t frames,
                     std::shared_ptr<ClipMaker> maker, size_t index)
    : _name(std::move(name)), _sampleRate(sampleRate), _channels(channels), _frames(frames),
      _maker(std::move(maker)), _index(index), _made(false)
{
    assert(sampleRate > 0 && (channels == 1 || channels == 2) && _maker != nullptr);
}

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string name, int sampleRate, int channels,
                                                      const std::vector<float>& samples)
{
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
    {
        const float clamped = std::clamp(samples[i], -1.0f, 1.0f);
        // Scaling by 32767 keeps both ends in range: 1.0 gives 32767 and -1.0 gives -32767.
        pcm[i] = static_cast<int16_t>(std::lround(clamped * 32767.0f));
    }
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, channels, std::move(pcm));
}

const std::vector<int16_t>& AudioClip::Samples() const
{
    if (!IsMade())
    {
        _maker->MakeNow(_index);
        // Blocks only when MakeNow came back because another thread has the clip in hand; once
        // _made is true it passes straight through.
        _made.wait(false, std::memory_order_acquire);
    }
    return _rendered ? _rendered->Samples() : _samples;
}

void AudioClip::SetMade(std::shared_ptr<const AudioClip> rendered)
{
    assert(!IsMade() && rendered && rendered->FrameCount() == _frames && rendered->Channels() == _channels);
    _rendered = std::move(rendered);
    _made.store(true, std::memory_order_release);
    _made.notify_all();
}

} // namespace engine
