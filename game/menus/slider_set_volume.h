// SliderSetVolume: ties one settings slider (a linear volume) to one exposed mixer parameter (in
// decibels) and to the matching saved volume. Moving the slider changes the mixer live; only
// SaveToPlayerData stores the volume and writes the save file. The slider's minimum must stay above
// 0, where 20 * log10 has no finite value.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "game/flow/audio_exposed_parameters.h"

namespace engine {
class AudioMixer;
class Slider;
} // namespace engine

namespace Gribo {

class PlayerData;

class SliderSetVolume final : public engine::Behaviour
{
public:
    using AudioMixerName = AudioExposedParameters::AudioMixerName;

    /// What the scene sets up.
    struct Settings
    {
        engine::Ref<engine::Slider> m_slider;
        /// The audio service's mixer (lives as long as the engine).
        engine::AudioMixer* m_audioMixer = nullptr;
        /// The progress asset (lives in the asset registry for the whole run).
        PlayerData* m_playerData = nullptr;
        AudioMixerName m_exposedParameters = AudioMixerName::Master;
    };

    SliderSetVolume() = default;
    explicit SliderSetVolume(Settings settings);
    SliderSetVolume(const SliderSetVolume& other);

    /// Bound to the slider's value changes: the mixer follows at once ("UI" with "Effects").
    void SetLevelMusic(float sliderValue);
    /// Stores the slider's volume in decibels in the progress asset, then writes the save file.
    void SaveToPlayerData();
    /// The saved volume in decibels for Master, Effects or Music; 0 for any other name.
    float GetMixerVolumeByName(AudioMixerName name) const;

    static float NormalToLogarithmic(float linear);
    static float LogarithmicToNormal(float decibels);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Slider> _slider;
    engine::AudioMixer* _audioMixer = nullptr;
    PlayerData* _playerData = nullptr;
    AudioMixerName _exposedParameters = AudioMixerName::Master;
    engine::Subscription _valueChanged;
};

} // namespace Gribo
