// An audio source: a component that plays its clip (the main voice) and any number of one-shots,
// routed through one mixer group. It plays only while enabled on an active object: disabling or
// deactivating it stops everything, and with play-on-awake it starts again when re-enabled.
// Playback follows real time, not the game's time scale. A copy takes the settings only.
#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

#include <string>
#include <vector>

namespace engine {

class AudioService;

class AudioSource final : public Component
{
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);

    const ClipPtr& Clip() const { return _clip; }
    /// A different clip stops the main voice (one-shots go on).
    void SetClip(ClipPtr clip);
    /// 0..1; values outside are clamped.
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    /// Speed factor 0..3 (clamped); also changes how fast Time() runs. One-shots keep the pitch
    /// they started with.
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool playOnAwake) { _playOnAwake = playOnAwake; }
    /// Name of the mixer group; empty or unknown names route to the mixer's root.
    const std::string& OutputGroup() const { return _outputGroup; }
    void SetOutputGroup(std::string group)
    {
        _outputGroup = std::move(group);
        _groupMixerGeneration = -1;
    }

    /// Starts the clip at Time() (0 unless set before); restarts a playing clip; resumes a paused one.
    void Play();
    /// Starts after delaySeconds of real time; IsPlaying is true while waiting.
    void PlayDelayed(float delaySeconds);
    /// An extra voice at Volume() * volumeScale (negative scales count as 0, above 1 is allowed).
    void PlayOneShot(ClipPtr clip, float volumeScale = 1.0f);
    /// Pauses the main voice, the one-shots and a pending delay.
    void Pause();
    /// Resumes what Pause paused; does nothing to a stopped source.
    void UnPause();
    /// Stops the main voice and the one-shots; Time() goes back to 0.
    void Stop();

    /// True while any voice plays or a delayed start waits; false while paused.
    bool IsPlaying() const;
    /// Seconds into the main clip.
    float Time() const;
    /// Seeks the main voice, or sets where the next Play starts.
    void SetTime(float seconds);

    void DescribeState(StateWriter& out) const override;

    // ---- called by the AudioService once per frame ----
    void SyncGains(float groupGain);
    void AfterRender(double seconds);
    int GroupIndex(const class AudioMixer& mixer, int mixerGeneration);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot
    {
        VoiceId voice;
        float volume;
    };

    bool CanPlay(const char* what);
    void StartMain();
    void ReleaseMain();
    AudioBackend& Backend() const;

    // Settings (copied).
    ClipPtr _clip;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    bool _playOnAwake = true;
    std::string _outputGroup;

    // Playback (never copied).
    AudioService* _service = nullptr;
    VoiceId _main = 0;
    std::vector<OneShot> _oneShots;
    double _delayRemaining = -1.0;
    bool _delayPaused = false;
    float _startTime = 0.0f;
    float _groupGain = 1.0f;
    int _groupIndex = 0;
    int _groupMixerGeneration = -1;
    bool _warnedNoService = false;
};

} // namespace engine
