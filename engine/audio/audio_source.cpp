/*
 * Plays a main clip and overlapping one-shots as back end voices, where a _main of 0 means there
 * is no main voice. A start either takes a voice at once or leaves a countdown in _delayRemaining,
 * negative when none is pending, which AfterRender runs down. Volumes are stored without the
 * group's gain, which SyncGains multiplies in each frame. _service is set only while the source is
 * enabled, and Backend dereferences it, so the public calls first check it or a nonzero _main,
 * which implies it.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_service.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/state_writer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kMaxPitch = 3.0f;

} // namespace

// The playback fields keep their defaults in the copy, so two sources never hold the same voice
// id.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), _clip(other._clip), _volume(other._volume), _pitch(other._pitch), _loop(other._loop),
      _playOnAwake(other._playOnAwake), _outputGroup(other._outputGroup)
{}

void AudioSource::SetClip(ClipPtr clip)
{
    // Setting the clip it already has leaves playback and a pending delay untouched.
    if (clip == _clip)
    {
        return;
    }
    _clip = std::move(clip);
    ReleaseMain();
    // A pending delay and a start time were meant for the old clip, so both go with it.
    _delayRemaining = -1.0;
    _startTime = 0.0f;
}

void AudioSource::SetVolume(float volume)
{
    // NaN passes through std::clamp unchanged, so it is caught first and becomes silence.
    _volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (_main != 0)
    {
        Backend().SetGain(_main, _volume * _groupGain);
    }
}

void AudioSource::SetPitch(float pitch)
{
    _pitch = std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.0f, kMaxPitch);
    if (_main != 0)
    {
        Backend().SetPitch(_main, _pitch);
    }
}

void AudioSource::SetLoop(bool loop)
{
    _loop = loop;
    if (_main != 0)
    {
        Backend().SetLoop(_main, loop);
    }
}

bool AudioSource::CanPlay(const char* what)
{
    if (_service != nullptr)
    {
        return true;
    }
    // The flag is not cleared again, so a source warns once in its life even if it is called every
    // frame.
    if (!_warnedNoService)
    {
        const bool enabled = IsEnabled() && GetObject().ActiveInHierarchy();
        LogWarning("audio", GetObject().Path(), "%s ignored: %s", what,
                   enabled ? "the engine has no audio service" : "the source is disabled or inactive");
        _warnedNoService = true;
    }
    return false;
}

void AudioSource::Play()
{
    if (!CanPlay("Play"))
    {
        return;
    }
    // A paused delay goes on with the time it had left instead of starting the clip now. UnPause
    // also resumes any paused one-shots.
    if (_delayRemaining >= 0.0 && _delayPaused)
    {
        UnPause();
        return;
    }
    if (_main != 0 && Backend().State(_main) == VoiceState::Paused)
    {
        UnPause();
        return;
    }
    // A delay still counting down is dropped, otherwise it would restart the clip when it ran out.
    _delayRemaining = -1.0;
    StartMain();
}

void AudioSource::PlayDelayed(float delaySeconds)
{
    if (!CanPlay("PlayDelayed"))
    {
        return;
    }
    ReleaseMain();
    // A negative or NaN delay counts as 0. Even then the voice starts in the next AfterRender, not
    // inside this call.
    _delayRemaining = std::max(0.0, static_cast<double>(delaySeconds));
    _delayPaused = false;
}

void AudioSource::PlayOneShot(ClipPtr clip, float volumeScale)
{
    if (!CanPlay("PlayOneShot"))
    {
        return;
    }
    if (!clip)
    {
        LogWarning("audio", GetObject().Path(), "PlayOneShot without a clip");
        return;
    }
    // The source's volume is fixed into the one-shot here: a later SetVolume does not reach it,
    // while changes of the group's gain do, through SyncGains.
    const float volume = _volume * std::max(0.0f, std::isnan(volumeScale) ? 0.0f : volumeScale);
    const VoiceId voice = Backend().Start(clip, 0.0, false, volume * _groupGain, _pitch);
    // With no voice left the one-shot is dropped without a retry.
    if (voice != 0)
    {
        _oneShots.push_back(OneShot{voice, volume});
    }
}

void AudioSource::Pause()
{
    if (_service == nullptr)
    {
        return;
    }
    if (_main != 0)
    {
        Backend().SetPaused(_main, true);
    }
    for (const OneShot& shot : _oneShots)
    {
        Backend().SetPaused(shot.voice, true);
    }
    _delayPaused = _delayRemaining >= 0.0;
}

void AudioSource::UnPause()
{
    if (_service == nullptr)
    {
        return;
    }
    if (_main != 0)
    {
        Backend().SetPaused(_main, false);
    }
    for (const OneShot& shot : _oneShots)
    {
        Backend().SetPaused(shot.voice, false);
    }
    _delayPaused = false;
}

void AudioSource::Stop()
{
    ReleaseMain();
    if (_service != nullptr)
    {
        for (const OneShot& shot : _oneShots)
        {
            Backend().Release(shot.voice);
        }
    }
    _oneShots.clear();
    _delayRemaining = -1.0;
    _delayPaused = false;
    _startTime = 0.0f;
}

bool AudioSource::IsPlaying() const
{
    if (_service == nullptr)
    {
        return false;
    }
    if (_delayRemaining >= 0.0 && !_delayPaused)
    {
        return true;
    }
    if (_main != 0 && Backend().State(_main) == VoiceState::Playing)
    {
        return true;
    }
    return std::any_of(_oneShots.begin(), _oneShots.end(), [this](const OneShot& shot) {
        return Backend().State(shot.voice) == VoiceState::Playing;
    });
}

float AudioSource::Time() const
{
    if (_main != 0)
    {
        return static_cast<float>(Backend().Position(_main));
    }
    return _startTime;
}

void AudioSource::SetTime(float seconds)
{
    const float length = _clip ? static_cast<float>(_clip->LengthSeconds()) : 0.0f;
    const float clamped = std::isnan(seconds) ? 0.0f : std::clamp(seconds, 0.0f, length);
    // A voice that has ended but is not yet freed by AfterRender counts as absent, so the time is
    // kept for the next start.
    if (_main != 0 && Backend().State(_main) != VoiceState::Stopped)
    {
        Backend().Seek(_main, clamped);
        return;
    }
    _startTime = clamped;
}

void AudioSource::StartMain()
{
    ReleaseMain();
    if (!_clip)
    {
        LogWarning("audio", GetObject().Path(), "Play without a clip");
        return;
    }
    _main = Backend().Start(_clip, _startTime, _loop, _volume * _groupGain, _pitch);
    // The start time serves one start: after SetTime(2) the first Play begins at 2 s and the next
    // at 0.
    _startTime = 0.0f;
}

void AudioSource::ReleaseMain()
{
    if (_main != 0 && _service != nullptr)
    {
        Backend().Release(_main);
    }
    _main = 0;
}

AudioBackend& AudioSource::Backend() const
{
    return _service->Backend();
}

void AudioSource::SyncGains(float groupGain)
{
    _groupGain = groupGain;
    if (_main != 0)
    {
        Backend().SetGain(_main, _volume * groupGain);
    }
    for (const OneShot& shot : _oneShots)
    {
        Backend().SetGain(shot.voice, shot.volume * groupGain);
    }
}

// Ended voices are freed before the delay runs down, so a voice started by the delay is not
// checked until the next frame.
void AudioSource::AfterRender(double seconds)
{
    AudioBackend& backend = Backend();
    if (_main != 0 && backend.State(_main) == VoiceState::Stopped)
    {
        ReleaseMain();
    }
    // std::remove_if applies the predicate exactly once to each element, so releasing inside it
    // frees each ended voice once.
    _oneShots.erase(std::remove_if(_oneShots.begin(), _oneShots.end(),
                                   [&backend](const OneShot& shot) {
                                       if (backend.State(shot.voice) != VoiceState::Stopped)
                                       {
                                           return false;
                                       }
                                       backend.Release(shot.voice);
                                       return true;
                                   }),
                    _oneShots.end());
    if (_delayRemaining >= 0.0 && !_delayPaused)
    {
        _delayRemaining -= seconds;
        // The start falls on the first frame that uses the delay up. With 0.03 s and frames of
        // 0.02 s, 0.01 is left after the first and -0.01 after the second, so the clip starts
        // then, from its start time, without making up the 0.01 s.
        if (_delayRemaining <= 0.0)
        {
            _delayRemaining = -1.0;
            StartMain();
        }
    }
}

int AudioSource::GroupIndex(const AudioMixer& mixer, int mixerGeneration)
{
    // SetOutputGroup stores -1 here, which matches no mixer generation since those count up from
    // 0, and so forces a new lookup. Caching also limits the warning for an unknown name to one
    // per lookup instead of one per frame.
    if (_groupMixerGeneration != mixerGeneration)
    {
        _groupMixerGeneration = mixerGeneration;
        _groupIndex = _outputGroup.empty() ? 0 : mixer.FindGroup(_outputGroup);
        if (_groupIndex < 0)
        {
            LogWarning("audio", GetObject().Path(),
                       "mixer group \"%s\" is unknown; the source plays through \"%s\"", _outputGroup.c_str(),
                       mixer.GroupName(0).c_str());
            _groupIndex = 0;
        }
    }
    return _groupIndex;
}

void AudioSource::OnEnable()
{
    _service = GetEngine().GetService<AudioService>();
    if (_service == nullptr)
    {
        // Called for its warning alone, since it returns false without a service.
        CanPlay("playback");
        return;
    }
    _service->Register(*this);
    // The gain has to be known before Play, or the first voice would start at an outdated gain and
    // keep it until the next SyncGains.
    _groupGain = _service->Mixer().GroupGain(GroupIndex(_service->Mixer(), _service->MixerGeneration()));
    if (_playOnAwake && _clip)
    {
        Play();
    }
}

void AudioSource::OnDisable()
{
    // Stop needs _service to release the voices, so it comes before the pointer is cleared.
    Stop();
    if (_service != nullptr)
    {
        _service->Unregister(*this);
    }
    _service = nullptr;
}

void AudioSource::DescribeState(StateWriter& out) const
{
    out.Field("clip", _clip ? std::string_view(_clip->Name()) : std::string_view());
    out.Field("isPlaying", IsPlaying());
    out.Field("time", Time());
    out.Field("volume", _volume);
    out.Field("pitch", _pitch);
    out.Field("loop", _loop);
    out.Field("outputGroup", std::string_view(_outputGroup));
}

} // namespace engine
