// WAV files of 16-bit PCM: a writer that streams the mixer's output to disk (its header is kept
// up to date as it goes, so a run that stops early still leaves a readable file), a one-call writer
// for a clip, and a reader for what they write. Samples beyond full scale are clipped and counted.
#pragma once

#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace engine {

class WavWriter
{
public:
    WavWriter() = default;
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;
    ~WavWriter();

    /// Creates (or replaces) the file; false with the reason in *error.
    bool Open(const std::string& path, int sampleRate, int channels, std::string* error);
    bool IsOpen() const { return _file != nullptr; }
    /// Interleaved float samples in -1..1.
    void Write(const std::vector<float>& samples);
    /// Rewrites the header's sizes; false when the disk refused a write since the last call.
    bool Flush();
    /// Flushes and closes; false when anything failed.
    bool Close();

    int64_t FramesWritten() const { return _frames; }
    int64_t ClippedSamples() const { return _clipped; }

private:
    void WriteHeader();

    std::FILE* _file = nullptr;
    int _sampleRate = 44100;
    int _channels = 2;
    int64_t _frames = 0;
    int64_t _clipped = 0;
    bool _failed = false;
    std::vector<int16_t> _pcm;
};

/// Writes the clip as a WAV file; false with the reason in *error.
bool WriteWavFile(const std::string& path, const AudioClip& clip, std::string* error);
/// Reads a 16-bit PCM WAV file; nullptr with the reason in *error.
ClipPtr ReadWavFile(const std::string& path, std::string* error);

} // namespace engine
