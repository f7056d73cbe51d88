// An audio clip: immutable 16-bit PCM, mono or stereo, shared by every source that plays it.
// Clips are held by shared pointer; a back end keeps its copy of the samples only while the clip
// is alive.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip
{
public:
    /// samples are interleaved when channels is 2.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);

    /// Float samples in -1..1 (values outside are clamped) converted to 16 bits.
    static std::shared_ptr<const AudioClip> FromFloat(std::string name, int sampleRate, int channels,
                                                      const std::vector<float>& samples);

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }
    int Channels() const { return _channels; }
    size_t FrameCount() const { return _samples.size() / static_cast<size_t>(_channels); }
    double LengthSeconds() const { return static_cast<double>(FrameCount()) / _sampleRate; }
    const std::vector<int16_t>& Samples() const { return _samples; }

private:
    std::string _name;
    int _sampleRate;
    int _channels;
    std::vector<int16_t> _samples;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

} // namespace engine
