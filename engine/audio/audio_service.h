// The audio layer's engine service: owns the back end, the mixer and the sound bank, keeps the
// enabled sources and listeners, and at the end of every frame applies the mixer to every voice and
// advances the back end by the frame's real time (the loopback and silent back ends render exactly
// that many samples, so playback stays in step with the frames). An output tap receives what the
// mixer rendered, for recording. Sources and listeners register themselves when enabled.
#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/sound_bank.h"
#include "engine/core/engine_service.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class AudioListener;
class AudioSource;

class AudioService final : public EngineService
{
public:
    static constexpr int kPriority = 50;

    /// Receives each frame's mix, stereo interleaved floats at the back end's sample rate.
    using OutputTap = std::function<void(const std::vector<float>& stereo, int sampleRate)>;

    explicit AudioService(std::unique_ptr<AudioBackend> backend);
    ~AudioService() override;

    /// Windowed runs try the sound device first; otherwise, or when none opens, the loopback
    /// device; the silent back end when even that fails. Logs which one plays.
    static std::unique_ptr<AudioBackend> OpenBackend(bool tryDevice, int sampleRate = 44100);

    AudioBackend& Backend() { return *_backend; }
    const AudioBackend& Backend() const { return *_backend; }
    AudioMixer& Mixer() { return _mixer; }
    /// Replaces the mixer; sources find their groups again by name.
    void SetMixer(AudioMixer mixer);
    int MixerGeneration() const { return _mixerGeneration; }
    SoundBank& Bank() { return _bank; }
    const SoundBank& Bank() const { return _bank; }
    void SetOutputTap(OutputTap tap) { _tap = std::move(tap); }

    /// The enabled listener in charge, or nullptr when none is enabled.
    AudioListener* ListenerInCharge() const { return _listeners.empty() ? nullptr : _listeners.back(); }

    void OnFrameEnd(Engine& engine) override;

    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void Register(AudioListener& listener);
    void Unregister(AudioListener& listener);

private:
    std::unique_ptr<AudioBackend> _backend;
    AudioMixer _mixer;
    int _mixerGeneration = 0;
    SoundBank _bank;
    OutputTap _tap;
    std::vector<AudioSource*> _sources;
    std::vector<AudioListener*> _listeners;
    std::vector<float> _mix;
    double _pendingFrames = 0.0;
};

} // namespace engine
