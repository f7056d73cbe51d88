// Boot: prepares the device (the screen never sleeps, the back button may leave the application),
// checks that it has an accelerometer and a gyroscope, reads the player save file and sets the
// mixer from the saved volumes, then fades the boot screen in. When the cover closes again after
// play was pressed it loads "MainUI" and hands the boot objects that must stay visible until the
// home screen has come in to the Loader. Without both sensors the game goes no further and nothing
// is read or written. A desktop run counts as the editor: both checks are positive.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "game/flow/boot_transition.h"

#include <vector>

namespace engine {
class AudioMixer;
class SceneObject;
} // namespace engine

namespace Gribo {

class BackKey;
class PlayerData;

class Boot final : public engine::Behaviour
{
public:
    enum class Platform : int32_t
    {
        /// Both sensor checks are positive without asking the device.
        Editor = 0,
        /// The sensors are checked.
        Realsituation = 1,
    };

    /// What the scene sets up.
    struct Settings
    {
        engine::Ref<BootTransition> m_bootTransition;
        Platform m_platform = Platform::Editor;
        /// Deactivated as soon as the cover has closed.
        std::vector<engine::Ref<engine::SceneObject>> m_objectsToManageAtEnd;
        /// Deactivated by the Loader when the home screen asks.
        std::vector<engine::Ref<engine::SceneObject>> m_objectsToManageViaLoader;
        /// The progress asset (lives in the asset registry for the whole run).
        PlayerData* m_playerData = nullptr;
        /// The audio service's mixer (lives as long as the engine).
        engine::AudioMixer* m_audioMixer = nullptr;
        /// The back button of the device.
        engine::Ref<BackKey> m_backKey;
    };

    static constexpr float kFadeOutDelaySeconds = 0.1f;

    static engine::Event<void(bool)> m_onAccelerometerChecked;
    static engine::Event<void(bool)> m_onGyroscopeChecked;
    /// The cover has closed: the boot screen is being left.
    static engine::Event<void()> m_onLeavingScreen;

    Boot() = default;
    explicit Boot(Settings settings);
    Boot(const Boot& other);

    /// Target of a delayed call: the cover fades out.
    void FadeOutTransition();
    void OnFadeEnded(BootTransition::AnimType type, bool value);

    Platform p_platform() const { return _platform; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    bool CheckSensors();
    void SetMixerFromSavedVolumes();

    engine::Ref<BootTransition> _bootTransition;
    Platform _platform = Platform::Editor;
    std::vector<engine::Ref<engine::SceneObject>> _objectsToManageAtEnd;
    std::vector<engine::Ref<engine::SceneObject>> _objectsToManageViaLoader;
    PlayerData* _playerData = nullptr;
    engine::AudioMixer* _audioMixer = nullptr;
    engine::Ref<BackKey> _backKey;
    engine::Subscription _fadeEnded;
};

} // namespace Gribo
