/*
 * Plays, fades and stops the music sources, which share one mixer parameter, so a single fade may
 * drive it at a time. A static call finds the registered instance and then the source; fades go
 * through StartFade, which ends the previous fade and launches FadeMixerGroup as a sequence.
 * Levels are decibels in the mixer and the saved data, but linear between 0.0001 and 1 inside a
 * fade. Awake has to run before music is played, because it registers the instance and builds the
 * parameter's name.
 */
#include "game/flow/audio_manager.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/progress/player_data.h"

#include <algorithm>
#include <cmath>

namespace Gribo {
namespace {

// Linear floor of a fade: 20 * log10(0.0001) is -80 dB. Zero cannot be used, as its logarithm is
// minus infinity.
constexpr float kSilenceVolume = 0.0001f;
constexpr float kPausedGameDb = -80.0f;

// Exact at both ends: a fade down to the floor must end on the floor, or the source it should pause
// or stop would be left playing for a rounding error.
float Lerp(float from, float to, float t)
{
    // The last step of a fade usually overshoots: 1.01 s of a 1 s fade gives t = 1.01, held here
    // to 1.
    t = std::clamp(t, 0.0f, 1.0f);
    return t >= 1.0f ? to : from + (to - from) * t;
}

const char* SourceName(AudioManager::Source source)
{
    switch (source)
    {
    case AudioManager::Source::Main:
        return "Main";
    case AudioManager::Source::Map:
        return "Map";
    case AudioManager::Source::Other:
        return "Other";
    case AudioManager::Source::Characters:
        return "Characters";
    }
    return "unknown";
}

} // namespace

engine::Ref<AudioManager> AudioManager::_me;

AudioManager::AudioManager() : AudioManager(Settings{})
{}

AudioManager::AudioManager(Settings settings)
    : _audioListenerMain(settings.m_audioListenerMain),
      _audioSourceMusicMain(settings.m_audioSourceMusicMain),
      _audioSourceMusicMap(settings.m_audioSourceMusicMap),
      _audioSourceMusicCharacters(settings.m_audioSourceMusicCharacters),
      _audioSourceMusicOther(settings.m_audioSourceMusicOther), _audioMixerMusic(settings.m_audioMixerMusic),
      _musicVolumeParameter(settings.m_musicVolumeParameter), _fadeDuration(settings.m_fadeDuration),
      _playerData(settings.m_playerData)
{}

// Copies the scene's setup only. The current listener, the running fade and the parameter name
// start empty; the copy's own Awake builds the name.
AudioManager::AudioManager(const AudioManager& other)
    : Behaviour(other), _audioListenerMain(other._audioListenerMain),
      _audioSourceMusicMain(other._audioSourceMusicMain), _audioSourceMusicMap(other._audioSourceMusicMap),
      _audioSourceMusicCharacters(other._audioSourceMusicCharacters),
      _audioSourceMusicOther(other._audioSourceMusicOther), _audioMixerMusic(other._audioMixerMusic),
      _musicVolumeParameter(other._musicVolumeParameter), _fadeDuration(other._fadeDuration),
      _playerData(other._playerData)
{}

void AudioManager::Awake()
{
    // The first manager to wake keeps the registration; another one waking while it lives leaves
    // it alone.
    if (!_me)
    {
        _me = this;
    }
    _musicMixerVolumeParameter = AudioExposedParameters::ToString(_musicVolumeParameter);
    if (_playerData != nullptr)
    {
        _musicStartVolume = _playerData->p_musicVolume();
    }
    else
    {
        engine::LogError("flow", GetObject().Name(),
                         "AudioManager has no PlayerData: music fades aim at 0 dB");
    }
    if (_audioMixerMusic == nullptr)
    {
        engine::LogError("flow", GetObject().Name(),
                         "AudioManager has no mixer: music volume stays as it is");
    }
}

void AudioManager::OnDestroy()
{
    // Only the registered manager clears the registration, so destroying a second one does not cut
    // off the first.
    if (_me.Get() == this)
    {
        _me.Reset();
    }
}

AudioManager* AudioManager::Instance(const char* operation)
{
    AudioManager* manager = _me.Get();
    if (manager == nullptr)
    {
        engine::LogError("flow", "AudioManager", "no AudioManager is loaded; %s does nothing", operation);
    }
    return manager;
}

engine::AudioSource* AudioManager::SourceOf(Source source) const
{
    engine::AudioSource* found = nullptr;
    switch (source)
    {
    case Source::Main:
        found = _audioSourceMusicMain.Get();
        break;
    case Source::Map:
        found = _audioSourceMusicMap.Get();
        break;
    case Source::Other:
        found = _audioSourceMusicOther.Get();
        break;
    case Source::Characters:
        found = _audioSourceMusicCharacters.Get();
        break;
    }
    if (found == nullptr)
    {
        engine::LogError("flow", GetObject().Name(), "AudioManager has no music source for %s",
                         SourceName(source));
    }
    return found;
}

void AudioManager::PlayMusic(Source source, PlayOption option)
{
    AudioManager* me = Instance("PlayMusic");
    engine::AudioSource* music = me != nullptr ? me->SourceOf(source) : nullptr;
    if (music == nullptr)
    {
        return;
    }
    // UnPause goes first so that a paused track keeps its place; if the source is still not
    // playing there was nothing to resume, and Play starts it.
    if (!music->IsPlaying())
    {
        music->UnPause();
    }
    if (!music->IsPlaying())
    {
        music->Play();
    }
    // Read again on each play, since the saved volume may have changed since Awake.
    // PlayMusicDirect relies on the value kept here.
    if (me->_playerData != nullptr)
    {
        me->_musicStartVolume = me->_playerData->p_musicVolume();
    }
    if (option == PlayOption::StartAtLevel)
    {
        // The old fade has to end before the parameter is set, or its next frame would overwrite
        // the level. Passing this source as the one to keep stops an interrupted fade-out from
        // pausing the music just resumed.
        me->EndRunningFade(music);
        if (me->_audioMixerMusic != nullptr)
        {
            me->_audioMixerMusic->SetFloat(me->_musicMixerVolumeParameter, me->_musicStartVolume);
        }
        return;
    }
    // Converts decibels to the fade's linear scale: -20 dB gives 0.1 and 0 dB gives 1. With None
    // the source plays on after the fade.
    me->StartFade(music, std::pow(10.0f, me->_musicStartVolume / 20.0f), FadeOption::None);
}

void AudioManager::StopMusic(Source source, FadeOption option)
{
    // A fade to silence with None would leave the source running unheard.
    if (option == FadeOption::None)
    {
        engine::LogError("flow", "AudioManager",
                         "<b>AudioManager.StopMusic()</b> > FadeOtion ne peut être à None.");
        return;
    }
    AudioManager* me = Instance("StopMusic");
    engine::AudioSource* music = me != nullptr ? me->SourceOf(source) : nullptr;
    // A source that is not playing is skipped: fading for it would pull down the shared parameter
    // under whatever else is playing.
    if (music != nullptr && music->IsPlaying())
    {
        me->StartFade(music, kSilenceVolume, option);
    }
}

void AudioManager::PlayMusicDirect(Source source)
{
    AudioManager* me = Instance("PlayMusicDirect");
    engine::AudioSource* music = me != nullptr ? me->SourceOf(source) : nullptr;
    if (music == nullptr)
    {
        return;
    }
    me->EndRunningFade(music);
    if (me->_audioMixerMusic != nullptr)
    {
        me->_audioMixerMusic->SetFloat(me->_musicMixerVolumeParameter, me->_musicStartVolume);
    }
    if (!music->IsPlaying())
    {
        music->Play();
    }
}

void AudioManager::SetClipToAudioSourceOther(engine::ClipPtr clip)
{
    AudioManager* me = Instance("SetClipToAudioSourceOther");
    if (engine::AudioSource* music = me != nullptr ? me->SourceOf(Source::Other) : nullptr)
    {
        music->SetClip(std::move(clip));
    }
}

void AudioManager::PauseScreen(bool status)
{
    AudioManager* me = Instance("PauseScreen");
    if (me != nullptr && me->_audioMixerMusic != nullptr)
    {
        me->_audioMixerMusic->SetFloat(
            AudioExposedParameters::ToString(AudioExposedParameters::AudioMixerName::Game),
            status ? kPausedGameDb : 0.0f);
    }
}

void AudioManager::SetCurrentAudioListener(engine::AudioListener* listener)
{
    if (AudioManager* me = Instance("SetCurrentAudioListener"))
    {
        me->_currentAudioListener = listener;
    }
}

void AudioManager::SetListenerToMain()
{
    AudioManager* me = Instance("SetListenerToMain");
    if (me == nullptr || me->_currentAudioListener.Get() == me->_audioListenerMain.Get())
    {
        return;
    }
    // The listener being replaced is not switched off here. A caller that wants it off calls
    // DisableListener first, while it is still the current one.
    me->_currentAudioListener = me->_audioListenerMain;
    if (engine::AudioListener* main = me->_audioListenerMain.Get())
    {
        main->SetEnabled(true);
    }
}

void AudioManager::DisableListener()
{
    AudioManager* me = Instance("DisableListener");
    if (engine::AudioListener* current = me != nullptr ? me->_currentAudioListener.Get() : nullptr)
    {
        current->SetEnabled(false);
    }
}

void AudioManager::StartFade(engine::AudioSource* source, float targetVolume, FadeOption option)
{
    if (_audioMixerMusic == nullptr)
    {
        return;
    }
    EndRunningFade(source);
    // The number identifies this fade, so that a sequence can tell its own record from that of a
    // newer fade.
    const uint64_t generation = ++_fadeGeneration;
    // The record is set before the sequence starts, because the sequence clears it when it
    // finishes. The handle is stored afterwards only if the record is still this fade's; otherwise
    // there is nothing left to stop.
    _runningFade = RunningFade{{}, engine::Ref<engine::AudioSource>(source), option, generation};
    const engine::SequenceHandle handle = StartSequence(
        FadeMixerGroup(engine::Ref<engine::AudioSource>(source), _audioMixerMusic, _musicMixerVolumeParameter,
                       _fadeDuration, targetVolume, option, generation));
    if (_runningFade && _runningFade->generation == generation)
    {
        _runningFade->handle = handle;
    }
}

void AudioManager::EndRunningFade(const engine::AudioSource* keep)
{
    if (!_runningFade)
    {
        return;
    }
    // Works on a copy, since the record is cleared before the sequence is stopped and the source
    // settled.
    const RunningFade fade = *_runningFade;
    _runningFade.reset();
    StopSequence(fade.handle);
    engine::AudioSource* music = fade.source.Get();
    if (music == nullptr || music == keep)
    {
        return;
    }
    if (fade.option == FadeOption::Stop)
    {
        music->Stop();
    }
    else if (fade.option == FadeOption::Pause)
    {
        music->Pause();
    }
}

// The arguments are taken by value because the sequence lives on for many frames after the call
// that made it; the Ref lets it notice at the end that the source is gone.
engine::Sequence AudioManager::FadeMixerGroup(engine::Ref<engine::AudioSource> source,
                                              engine::AudioMixer* mixer, std::string parameter,
                                              float duration, float targetVolume, FadeOption option,
                                              uint64_t generation)
{
    // Starts from the mixer's present level, so a fade that replaces another carries on without a
    // jump: at -20 dB it begins from 0.1.
    float currentDb = 0.0f;
    mixer->GetFloat(parameter, currentDb);
    const float start = std::pow(10.0f, currentDb / 20.0f);
    const float target = std::clamp(targetVolume, kSilenceVolume, 1.0f);
    float t = 0.0f;
    float volume = 0.0f;
    while (t < duration)
    {
        t += GetTime().UnscaledDeltaTime();
        // The steps are even in linear volume, not in decibels: from 1 to 0.0001, halfway is about
        // 0.5, or -6 dB.
        volume = std::clamp(Lerp(start, target, t / duration), 0.0f, 1.0f);
        mixer->SetFloat(parameter, 20.0f * std::log10(volume));
        co_await engine::NextFrame{};
    }
    if (_runningFade && _runningFade->generation == generation)
    {
        _runningFade.reset();
    }
    // The last step lands exactly on the target, so a fade-out ends at the floor and goes on to
    // pause or stop, while a fade to an audible level leaves here. With a duration of zero the
    // loop is skipped, volume stays 0 and the option is applied straight away.
    if (volume > kSilenceVolume)
    {
        co_return;
    }
    engine::AudioSource* music = source.Get();
    if (music == nullptr)
    {
        co_return;
    }
    if (option == FadeOption::Stop)
    {
        music->Stop();
    }
    else if (option == FadeOption::Pause)
    {
        music->Pause();
    }
}

} // namespace Gribo
