// AudioManager: the game's one music manager, in the main UI scene. It owns the four music sources,
// starts and stops them with fades of the mixer's music parameter (timed sequences in real time, so
// they run while the game is paused; a newer play or fade ends the older fade, and an ended
// fade-out still pauses or stops its own source at once), silences the "Game" group while a level is paused,
// and keeps one audio listener in charge as scenes come and go. Every operation is static and acts on the
// instance registered on creation; with none registered they log an error and do nothing.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "game/flow/audio_exposed_parameters.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class AudioListener;
class AudioMixer;
class AudioSource;
} // namespace engine

namespace Gribo {

class PlayerData;

class AudioManager final : public engine::Behaviour
{
public:
    enum class Source : int32_t
    {
        Main = 0,
        Map = 1,
        Other = 2,
        Characters = 3,
    };

    enum class PlayOption : int32_t
    {
        FadeIn = 0,
        StartAtLevel = 1,
    };

    enum class FadeOption : int32_t
    {
        None = 0,
        Pause = 1,
        Stop = 2,
    };

    /// What the scene sets up.
    struct Settings
    {
        engine::Ref<engine::AudioListener> m_audioListenerMain;
        engine::Ref<engine::AudioSource> m_audioSourceMusicMain;
        engine::Ref<engine::AudioSource> m_audioSourceMusicMap;
        engine::Ref<engine::AudioSource> m_audioSourceMusicCharacters;
        engine::Ref<engine::AudioSource> m_audioSourceMusicOther;
        /// The audio service's mixer (lives as long as the engine).
        engine::AudioMixer* m_audioMixerMusic = nullptr;
        AudioExposedParameters::AudioMixerName m_musicVolumeParameter =
            AudioExposedParameters::AudioMixerName::Music;
        /// Seconds of real time each music fade lasts.
        float m_fadeDuration = 1.0f;
        /// The progress asset (lives in the asset registry for the whole run).
        PlayerData* m_playerData = nullptr;
    };

    AudioManager();
    explicit AudioManager(Settings settings);
    AudioManager(const AudioManager& other);

    /// Resumes the source (or starts it), then brings the music parameter to the saved music volume.
    static void PlayMusic(Source source, PlayOption option);
    /// Fades the music parameter to silence, then pauses or stops the source; None is refused.
    static void StopMusic(Source source, FadeOption option);
    /// Sets the music parameter to the last saved music volume at once and starts the source.
    static void PlayMusicDirect(Source source);
    static void SetClipToAudioSourceOther(engine::ClipPtr clip);
    /// "Game" at -80 dB while paused, 0 dB otherwise.
    static void PauseScreen(bool status);
    /// Records the listener in charge; enables or disables nothing.
    static void SetCurrentAudioListener(engine::AudioListener* listener);
    static void SetListenerToMain();
    static void DisableListener();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static AudioManager* Instance(const char* operation);
    engine::AudioSource* SourceOf(Source source) const;
    engine::Sequence FadeMixerGroup(engine::Ref<engine::AudioSource> source, engine::AudioMixer* mixer,
                                    std::string parameter, float duration, float targetVolume,
                                    FadeOption option, uint64_t generation);
    void StartFade(engine::AudioSource* source, float targetVolume, FadeOption option);
    /// Ends the fade still running, if any; a fade-out's source other than `keep` (the one the new
    /// play or fade is about) is paused or stopped at once, as the fade would have done at its end.
    void EndRunningFade(const engine::AudioSource* keep);

    struct RunningFade
    {
        engine::SequenceHandle handle;
        engine::Ref<engine::AudioSource> source;
        FadeOption option = FadeOption::None;
        uint64_t generation = 0;
    };

    engine::Ref<engine::AudioListener> _audioListenerMain;
    engine::Ref<engine::AudioListener> _currentAudioListener;
    engine::Ref<engine::AudioSource> _audioSourceMusicMain;
    engine::Ref<engine::AudioSource> _audioSourceMusicMap;
    engine::Ref<engine::AudioSource> _audioSourceMusicCharacters;
    engine::Ref<engine::AudioSource> _audioSourceMusicOther;
    engine::AudioMixer* _audioMixerMusic;
    AudioExposedParameters::AudioMixerName _musicVolumeParameter;
    std::string _musicMixerVolumeParameter;
    float _fadeDuration;
    float _musicStartVolume = 0.0f;
    PlayerData* _playerData;
    std::optional<RunningFade> _runningFade;
    uint64_t _fadeGeneration = 0;

    static engine::Ref<AudioManager> _me;
};

} // namespace Gribo
