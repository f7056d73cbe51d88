/*
 * Converts between a slider's linear value and the decibels that the mixer and the saved progress
 * use. Enabling puts the saved volume on the slider; from then on each value change goes to the
 * mixer through SetLevelMusic. Saving is a separate step: SaveToPlayerData reads the slider again,
 * picks the matching saved volume and writes the file.
 */
#include "game/menus/slider_set_volume.h"

#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/selectable.h"
#include "game/flow/game_assets.h"
#include "game/progress/player_data.h"

#include <cmath>

namespace Gribo {

SliderSetVolume::SliderSetVolume(Settings settings)
    : _slider(settings.m_slider), _audioMixer(settings.m_audioMixer), _playerData(settings.m_playerData),
      _exposedParameters(settings.m_exposedParameters)
{}

// The subscription is not copied: it calls back into the other object, and the copy makes its own
// in OnEnable.
SliderSetVolume::SliderSetVolume(const SliderSetVolume& other)
    : Behaviour(other), _slider(other._slider), _audioMixer(other._audioMixer),
      _playerData(other._playerData), _exposedParameters(other._exposedParameters)
{}

// 1 gives 0 dB, 0.5 about -6 dB and 0.1 gives -20 dB.
float SliderSetVolume::NormalToLogarithmic(float linear)
{
    return 20.0f * std::log10(linear);
}

// Inverse of NormalToLogarithmic: -20 dB gives 10 to the power -1, which is 0.1, and 0 dB gives 1.
float SliderSetVolume::LogarithmicToNormal(float decibels)
{
    return std::pow(10.0f, decibels / 20.0f);
}

void SliderSetVolume::OnEnable()
{
    engine::Slider* slider = _slider.Get();
    if (slider == nullptr)
    {
        engine::LogError("menus", GetObject().Name(), "SliderSetVolume has no slider");
        return;
    }
    // Subscribed before SetValue, so a change event raised by setting the saved volume also
    // reaches the mixer.
    _valueChanged = slider->m_onValueChanged.Subscribe([this](float value) { SetLevelMusic(value); }, this);
    slider->SetValue(LogarithmicToNormal(GetMixerVolumeByName(_exposedParameters)));
}

void SliderSetVolume::OnDisable()
{
    _valueChanged.Reset();
}

void SliderSetVolume::SetLevelMusic(float sliderValue)
{
    if (_audioMixer == nullptr)
    {
        engine::LogError("menus", GetObject().Name(), "SliderSetVolume has no mixer");
        return;
    }
    const float decibels = NormalToLogarithmic(sliderValue);
    _audioMixer->SetFloat(AudioExposedParameters::ToString(_exposedParameters), decibels);
    if (_exposedParameters == AudioMixerName::Effects)
    {
        // UI gets the same decibels as Effects, so one slider drives both parameters.
        _audioMixer->SetFloat(AudioExposedParameters::ToString(AudioMixerName::UI), decibels);
    }
}

void SliderSetVolume::SaveToPlayerData()
{
    engine::Slider* slider = _slider.Get();
    if (slider == nullptr || _playerData == nullptr)
    {
        engine::LogError("menus", GetObject().Name(), "SliderSetVolume has no slider or no progress asset");
        return;
    }
    const float decibels = NormalToLogarithmic(slider->Value());
    switch (_exposedParameters)
    {
    case AudioMixerName::Master:
        _playerData->p_masterVolume(decibels);
        break;
    case AudioMixerName::Effects:
        _playerData->p_effectsVolume(decibels);
        break;
    case AudioMixerName::Music:
        _playerData->p_musicVolume(decibels);
        break;
    // Other names store no volume, but the save file is still written below.
    default:
        break;
    }
    _playerData->SaveData(PersistentDataFolder(GetEngine()));
}

float SliderSetVolume::GetMixerVolumeByName(AudioMixerName name) const
{
    if (_playerData == nullptr)
    {
        // 0 dB becomes 1 on the slider, so without a progress asset it starts at full volume.
        return 0.0f;
    }
    switch (name)
    {
    case AudioMixerName::Master:
        return _playerData->p_masterVolume();
    case AudioMixerName::Effects:
        return _playerData->p_effectsVolume();
    case AudioMixerName::Music:
        return _playerData->p_musicVolume();
    default:
        return 0.0f;
    }
}

} // namespace Gribo
