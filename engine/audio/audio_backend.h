// What plays the voices: one small interface with three implementations. The OpenAL device plays
// in real time on the sound card; the OpenAL loopback device and the silent back end advance only
// when Render is called (once per frame, by the frame's real time), so a run without a sound card
// keeps every voice's state and position exactly as if it had been heard.
// A voice is one clip playing on its own; sources combine voices (main clip and one-shots).
#pragma once

#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

using VoiceId = uint32_t;

enum class VoiceState
{
    Stopped,
    Playing,
    Paused,
};

class AudioBackend
{
public:
    static constexpr float kMaxGain = 16.0f;

    virtual ~AudioBackend() = default;

    /// "OpenAL device", "OpenAL loopback" or "silent".
    virtual std::string Name() const = 0;
    /// True when the voices advance only through Render (loopback and silent).
    virtual bool RendersInStep() const = 0;
    virtual int SampleRate() const = 0;

    /// Starts a voice at startSeconds into the clip; 0 when no voice is left.
    /// gain is linear (0..kMaxGain), pitch a speed factor (0 holds the voice in place).
    virtual VoiceId Start(const ClipPtr& clip, double startSeconds, bool loop, float gain, float pitch) = 0;
    /// Stops the voice and frees it; the id is dead afterwards.
    virtual void Release(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    virtual void Seek(VoiceId voice, double seconds) = 0;
    /// A voice that reached the end of a clip that does not loop reads Stopped.
    virtual VoiceState State(VoiceId voice) const = 0;
    /// Seconds into the clip; 0 once stopped.
    virtual double Position(VoiceId voice) const = 0;

    /// Gain of everything heard (0 when no listener is in charge).
    virtual void SetOutputGain(float gain) = 0;
    /// Advances the voices by `frames` output frames and writes the mix, stereo interleaved, into out
    /// (resized to 2 * frames). Does nothing for the real device.
    virtual void Render(size_t frames, std::vector<float>& out) = 0;
};

/// The back end that keeps state without making a sound (always available).
std::unique_ptr<AudioBackend> MakeSilentBackend(int sampleRate = 44100);
/// The default sound device; nullptr with the reason in *error when none opens.
std::unique_ptr<AudioBackend> OpenDeviceBackend(std::string* error);
/// OpenAL Soft's loopback device, rendered on demand; nullptr with the reason when unavailable.
std::unique_ptr<AudioBackend> OpenLoopbackBackend(int sampleRate, std::string* error);

} // namespace engine
