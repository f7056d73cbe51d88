// UIRestart: the restart screen, opened over home. Erasing the progress takes two confirmations in
// order: the restart button (step 1) brings the sure button in, the sure button (step 2) shows the
// mark with its sound and erases the progress after its press animation, at most once per opening.
// Back can be pressed at any step. Its animations' events show the buttons, make the screen
// interactive, hide and show home, and deactivate the screen at the end.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "game/flow/button_control.h"

#include <vector>

namespace engine {
class Animator;
class AudioSource;
class SceneObject;
} // namespace engine

namespace Gribo {

class PlayerData;

class UIRestart final : public engine::Behaviour
{
public:
    /// What the scene sets up.
    struct Settings
    {
        ButtonRef m_btnRefRestart;
        ButtonRef m_btnRefSure;
        ButtonRef m_btnRefHome;
        /// The mark shown once the progress has been erased.
        engine::Ref<engine::SceneObject> m_OK;
        engine::Ref<engine::AudioSource> m_audioSourceOK;
        engine::Ref<engine::SceneObject> m_UIHome;
        /// Trigger Leaving starts the leaving animation.
        engine::Ref<engine::Animator> m_animator;
        engine::Ref<engine::SceneObject> m_go;
        /// The progress asset (lives in the asset registry for the whole run).
        PlayerData* m_playerData = nullptr;
    };

    UIRestart() = default;
    explicit UIRestart(Settings settings);
    UIRestart(const UIRestart& other);

    void BtnRestart(ButtonControl& button);
    void BtnSure(ButtonControl& button);
    void BtnBack(ButtonControl& button);

    // Animation events of the screen's own animations.
    void DisplayButtonRestart();
    void HideButtons();
    void DisplayButtonHome();
    void SetUIHomeActive(int setActive);
    void DisableMe();

    bool IsInteractive() const { return _isInteractive; }
    int CurrentStep() const { return _currentStep; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void EraseProgress();

    ButtonRef _btnRefRestart;
    ButtonRef _btnRefSure;
    ButtonRef _btnRefHome;
    engine::Ref<engine::SceneObject> _OK;
    engine::Ref<engine::AudioSource> _audioSourceOK;
    bool _isInteractive = false;
    engine::Ref<engine::SceneObject> _UIHome;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::SceneObject> _go;
    int _currentStep = 0;
    PlayerData* _playerData = nullptr;

    std::vector<engine::Subscription> _clicks;
};

} // namespace Gribo
