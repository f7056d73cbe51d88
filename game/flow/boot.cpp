/*
 * Prepares the application and then hands over to the main UI scene. Start checks the sensors,
 * opens the save file, applies the saved volumes and schedules the fade-out; from there the boot
 * transition is in control, and its end event brings OnFadeEnded to load the next scene. OnEnable
 * has to subscribe to that event before the transition ends, or the boot would stay on its own
 * screen.
 */
#include "game/flow/boot.h"

#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_service.h"
#include "engine/platform/platform_service.h"
#include "game/flow/audio_exposed_parameters.h"
#include "game/flow/back_key.h"
#include "game/flow/game_assets.h"
#include "game/flow/loader.h"
#include "game/progress/player_data.h"

namespace Gribo {
namespace {

constexpr const char* kMainUISceneName = "MainUI";

std::string ParameterName(AudioExposedParameters::AudioMixerName name)
{
    return AudioExposedParameters::ToString(name);
}

} // namespace

engine::Event<void(bool)> Boot::m_onAccelerometerChecked;
engine::Event<void(bool)> Boot::m_onGyroscopeChecked;
engine::Event<void()> Boot::m_onLeavingScreen;

Boot::Boot(Settings settings)
    : _bootTransition(settings.m_bootTransition), _platform(settings.m_platform),
      _objectsToManageAtEnd(std::move(settings.m_objectsToManageAtEnd)),
      _objectsToManageViaLoader(std::move(settings.m_objectsToManageViaLoader)),
      _playerData(settings.m_playerData), _audioMixer(settings.m_audioMixer), _backKey(settings.m_backKey)
{}

// The subscription is left out because its callback captures the original's this; a copy
// subscribes for itself in OnEnable.
Boot::Boot(const Boot& other)
    : Behaviour(other), _bootTransition(other._bootTransition), _platform(other._platform),
      _objectsToManageAtEnd(other._objectsToManageAtEnd),
      _objectsToManageViaLoader(other._objectsToManageViaLoader), _playerData(other._playerData),
      _audioMixer(other._audioMixer), _backKey(other._backKey)
{}

void Boot::Awake()
{
    auto* platform = GetEngine().GetService<engine::PlatformService>();
    if (platform != nullptr)
    {
        platform->SetSleepTimeout(engine::PlatformService::kNeverSleep);
        // The window is portrait by its size; a desktop has no orientation to request.
        if (platform->IsMobilePlatform())
        {
            // On a mobile device this overrides the scene's setting, so the real sensor check
            // always runs there.
            _platform = Platform::Realsituation;
        }
    }
    if (BackKey* backKey = _backKey.Get())
    {
        backKey->SetLeavesApplication(true);
    }
}

void Boot::OnEnable()
{
    if (BootTransition* transition = _bootTransition.Get())
    {
        _fadeEnded = transition->m_isOver.Subscribe(
            [this](BootTransition::AnimType type, bool value) { OnFadeEnded(type, value); }, this);
    }
}

void Boot::OnDisable()
{
    _fadeEnded.Reset();
}

void Boot::Start()
{
    if (_platform == Platform::Realsituation)
    {
        if (!CheckSensors())
        {
            // With a sensor missing, Start ends here: the fade is still scheduled, but the save
            // file is not opened and the mixer is not set.
            Invoke("FadeOutTransition", kFadeOutDelaySeconds);
            return;
        }
    }
    else
    {
        // Outside a real device both sensors are reported present without being queried, so
        // listeners get the same two events either way.
        m_onAccelerometerChecked.Raise(true);
        m_onGyroscopeChecked.Raise(true);
    }
    if (_playerData != nullptr)
    {
        const std::string folder = PersistentDataFolder(GetEngine());
        // Without a data folder the save would land at the file system's root.
        if (!folder.empty())
        {
            _playerData->InitSaveFile(folder);
        }
    }
    else
    {
        engine::LogError("flow", GetObject().Name(), "Boot has no PlayerData: the save file is not read");
    }
    // Comes after InitSaveFile, so that the volumes applied are those of the opened save.
    SetMixerFromSavedVolumes();
    Invoke("FadeOutTransition", kFadeOutDelaySeconds);
}

bool Boot::CheckSensors()
{
    auto* input = GetEngine().GetService<engine::InputService>();
    // No input service counts as both sensors missing. The gyroscope is queried even when the
    // accelerometer is absent, so both events are raised in every case.
    const bool accelerometer = input != nullptr && input->HasAccelerometer();
    m_onAccelerometerChecked.Raise(accelerometer);
    const bool gyroscope = input != nullptr && input->HasGyroscope();
    if (gyroscope)
    {
        input->SetGyroEnabled(true);
    }
    m_onGyroscopeChecked.Raise(gyroscope);
    return accelerometer && gyroscope;
}

void Boot::SetMixerFromSavedVolumes()
{
    if (_audioMixer == nullptr || _playerData == nullptr)
    {
        return;
    }
    using Name = AudioExposedParameters::AudioMixerName;
    _audioMixer->SetFloat(ParameterName(Name::Master), _playerData->p_masterVolume());
    _audioMixer->SetFloat(ParameterName(Name::Effects), _playerData->p_effectsVolume());
    // The interface has no volume of its own here and follows the effects volume.
    _audioMixer->SetFloat(ParameterName(Name::UI), _playerData->p_effectsVolume());
    _audioMixer->SetFloat(ParameterName(Name::Music), _playerData->p_musicVolume());
}

void Boot::FadeOutTransition()
{
    if (BootTransition* transition = _bootTransition.Get())
    {
        transition->FadeOut();
    }
}

void Boot::OnFadeEnded(BootTransition::AnimType type, bool /*value*/)
{
    // The transition reports the end of other animations through the same event; only FadeIn leads
    // on to the main scene.
    if (type != BootTransition::AnimType::FadeIn)
    {
        return;
    }
    if (m_onLeavingScreen.HasSubscribers())
    {
        m_onLeavingScreen.Raise();
    }
    Loader::LoadScene(kMainUISceneName);
    // These objects are switched off at once, whereas the second list is passed to Loader after
    // the load has been requested.
    for (const engine::Ref<engine::SceneObject>& object : _objectsToManageAtEnd)
    {
        if (engine::SceneObject* target = object.Get())
        {
            target->SetActive(false);
        }
    }
    Loader::AddObjectsToManage(_objectsToManageViaLoader);
}

} // namespace Gribo
