// An audio clip: immutable 16-bit PCM, mono or stereo, shared by every source that plays it.
// Clips are held by shared pointer; a back end keeps its copy of the samples only while the clip
// is alive. A clip may be made before its samples (the sound bank renders them on a worker
// thread): its name and length are known at once, and the first reader of its samples renders
// them there and then, or waits for the thread already rendering them.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

/// What makes the samples of clips created before them.
class ClipMaker
{
public:
    virtual ~ClipMaker() = default;
    /// Renders clip `index` on the calling thread unless another thread already does; returns at
    /// once in that case (the clip's reader then waits for it).
    virtual void MakeNow(size_t index) = 0;
};

class AudioClip
{
public:
    /// samples are interleaved when channels is 2.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);
    /// A clip of `frames` frames whose samples `maker` hands over later through SetMade.
    AudioClip(std::string name, int sampleRate, int channels, size_t frames, std::shared_ptr<ClipMaker> maker,
              size_t index);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// Float samples in -1..1 (values outside are clamped) converted to 16 bits.
    static std::shared_ptr<const AudioClip> FromFloat(std::string name, int sampleRate, int channels,
                                                      const std::vector<float>& samples);

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }
    int Channels() const { return _channels; }
    size_t FrameCount() const { return _frames; }
    double LengthSeconds() const { return static_cast<double>(FrameCount()) / _sampleRate; }
    /// The samples; renders them first (or waits for them) when they are not made yet.
    const std::vector<int16_t>& Samples() const;
    /// Whether the samples are there (reading them will not wait).
    bool IsMade() const { return _made.load(std::memory_order_acquire); }

    /// For the maker: the clip rendered for this one (same length and channels).
    void SetMade(std::shared_ptr<const AudioClip> rendered);

private:
    std::string _name;
    int _sampleRate;
    int _channels;
    size_t _frames;
    std::vector<int16_t> _samples;
    std::shared_ptr<ClipMaker> _maker;
    size_t _index = 0;
    std::shared_ptr<const AudioClip> _rendered;
    std::atomic<bool> _made{true};
};

using ClipPtr = std::shared_ptr<const AudioClip>;

} // namespace engine
