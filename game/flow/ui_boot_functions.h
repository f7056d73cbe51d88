// UIBootFunctions: the boot screen's display. Each sensor check sets its line's icon and sticker
// colour; once every check is in, the play button appears 0.25 s later (game time) when all were
// positive, and the face appears otherwise, for good. The play button covers the screen again
// after its press animation; only its first press counts, so "MainUI" is loaded exactly once.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/math/math_types.h"
#include "engine/render/sprite.h"
#include "game/flow/button_control.h"

namespace engine {
class Image;
class SceneObject;
} // namespace engine

namespace Gribo {

class BootTransition;

class UIBootFunctions final : public engine::Behaviour
{
public:
    /// One sensor line of the boot screen.
    struct Refs
    {
        engine::Ref<engine::Image> m_statusIcon;
        engine::Ref<engine::Image> m_sticker;
    };

    /// What the scene sets up.
    struct Settings
    {
        engine::Color m_colorYes{0.30f, 0.82f, 0.52f, 1.0f};
        engine::Color m_colorNo{0.94f, 0.33f, 0.30f, 1.0f};
        engine::SpritePtr m_spriteYes;
        engine::SpritePtr m_spriteNo;
        engine::Ref<engine::SceneObject> m_intro;
        engine::Ref<engine::SceneObject> m_face;
        /// The play button (its root is the object shown).
        ButtonRef m_btnPlay;
        engine::Ref<BootTransition> m_bootTransition;
        Refs m_accel;
        Refs m_gyro;
        int m_totalStepsOk = 2;
    };

    static constexpr float kShowPlayDelaySeconds = 0.25f;

    UIBootFunctions() = default;
    explicit UIBootFunctions(Settings settings);
    UIBootFunctions(const UIBootFunctions& other);

    void BtnGoClick(ButtonControl& btnControl);
    void OnAccelerometerChecked(bool value);
    void OnGyroscopeChecked(bool value);
    void OnLeavingScreen();
    /// Target of a delayed call.
    void ShowBtnPlay();

    int p_stepsOk() const { return _stepsOk; }
    int p_currentStep() const { return _currentStep; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowCheck(const Refs& line, bool value);
    void CheckSteps();

    engine::Color _colorYes;
    engine::Color _colorNo;
    engine::SpritePtr _spriteYes;
    engine::SpritePtr _spriteNo;
    engine::Ref<engine::SceneObject> _intro;
    engine::Ref<engine::SceneObject> _face;
    ButtonRef _btnPlay;
    engine::Ref<BootTransition> _bootTransition;
    Refs _accel;
    Refs _gyro;
    int _totalStepsOk = 2;
    int _stepsOk = 0;
    int _currentStep = 0;
    /// The play button was pressed: later presses are ignored.
    bool _goPressed = false;

    engine::Subscription _accelerometerChecked;
    engine::Subscription _gyroscopeChecked;
    engine::Subscription _leavingScreen;
    engine::Subscription _playClick;
};

} // namespace Gribo
