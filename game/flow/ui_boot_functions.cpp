/*
 * Collects the sensor results that Boot raises and decides what the boot screen shows. Both result
 * handlers go through ShowCheck, which updates the line, counts the result in _currentStep and, if
 * positive, in _stepsOk, then lets CheckSteps compare the counters. A press of the play button
 * runs through BtnGoClick to its animation and from there to BootTransition. Subscriptions are
 * taken in OnEnable and dropped in OnDisable, while the counters and _goPressed keep their values.
 */
#include "game/flow/ui_boot_functions.h"

#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"
#include "game/flow/back_key.h"
#include "game/flow/boot.h"
#include "game/flow/boot_transition.h"

namespace Gribo {

UIBootFunctions::UIBootFunctions(Settings settings)
    : _colorYes(settings.m_colorYes), _colorNo(settings.m_colorNo),
      _spriteYes(std::move(settings.m_spriteYes)), _spriteNo(std::move(settings.m_spriteNo)),
      _intro(settings.m_intro), _face(settings.m_face), _btnPlay(settings.m_btnPlay),
      _bootTransition(settings.m_bootTransition), _accel(settings.m_accel), _gyro(settings.m_gyro),
      _totalStepsOk(settings.m_totalStepsOk)
{}

// Copies the setup alone: the counters, _goPressed and the subscriptions start fresh in the copy.
UIBootFunctions::UIBootFunctions(const UIBootFunctions& other)
    : Behaviour(other), _colorYes(other._colorYes), _colorNo(other._colorNo), _spriteYes(other._spriteYes),
      _spriteNo(other._spriteNo), _intro(other._intro), _face(other._face), _btnPlay(other._btnPlay),
      _bootTransition(other._bootTransition), _accel(other._accel), _gyro(other._gyro),
      _totalStepsOk(other._totalStepsOk)
{}

void UIBootFunctions::OnEnable()
{
    _accelerometerChecked =
        Boot::m_onAccelerometerChecked.Subscribe([this](bool v) { OnAccelerometerChecked(v); }, this);
    _gyroscopeChecked = Boot::m_onGyroscopeChecked.Subscribe([this](bool v) { OnGyroscopeChecked(v); }, this);
    _leavingScreen = Boot::m_onLeavingScreen.Subscribe([this] { OnLeavingScreen(); }, this);
    _playClick = BindClick(
        _btnPlay, [this](ButtonControl& button) { BtnGoClick(button); }, this);
}

void UIBootFunctions::OnDisable()
{
    _accelerometerChecked.Reset();
    _gyroscopeChecked.Reset();
    _leavingScreen.Reset();
    _playClick.Reset();
}

void UIBootFunctions::BtnGoClick(ButtonControl& btnControl)
{
    if (_goPressed)
    {
        return;
    }
    // Set before the press animation starts, so a second press during it returns above.
    _goPressed = true;
    if (auto* blocker = GetObject().GetComponent<BackBlocker>())
    {
        blocker->SetEnabled(true);
    }
    // The callback captures its own copy of the reference instead of this, so it does not depend
    // on this object still existing when it runs.
    engine::Ref<BootTransition> transition = _bootTransition;
    btnControl.PlayActiveCallback([transition] {
        if (BootTransition* cover = transition.Get())
        {
            cover->FadeIn();
        }
    });
}

void UIBootFunctions::OnAccelerometerChecked(bool value)
{
    ShowCheck(_accel, value);
}

void UIBootFunctions::OnGyroscopeChecked(bool value)
{
    ShowCheck(_gyro, value);
}

void UIBootFunctions::ShowCheck(const Refs& line, bool value)
{
    if (engine::Image* icon = line.m_statusIcon.Get())
    {
        icon->SetSprite(value ? _spriteYes : _spriteNo);
    }
    if (engine::Image* sticker = line.m_sticker.Get())
    {
        sticker->m_color = value ? _colorYes : _colorNo;
    }
    if (value)
    {
        ++_stepsOk;
    }
    ++_currentStep;
    CheckSteps();
}

void UIBootFunctions::CheckSteps()
{
    // Nothing is decided until the count equals the total. With 2 expected, two positive results
    // give 2 and 2 and schedule the button; one positive and one negative give 2 and 1 and show
    // the face.
    if (_currentStep != _totalStepsOk)
    {
        return;
    }
    if (_currentStep == _stepsOk)
    {
        // The target is named by a string, so renaming ShowBtnPlay means changing it here too.
        Invoke("ShowBtnPlay", kShowPlayDelaySeconds);
        return;
    }
    if (engine::SceneObject* face = _face.Get())
    {
        face->SetActive(true);
    }
}

void UIBootFunctions::ShowBtnPlay()
{
    if (engine::SceneObject* button = _btnPlay.m_gameObject())
    {
        button->SetActive(true);
    }
}

void UIBootFunctions::OnLeavingScreen()
{
    if (engine::SceneObject* intro = _intro.Get())
    {
        intro->SetActive(false);
    }
    if (engine::SceneObject* button = _btnPlay.m_gameObject())
    {
        button->SetActive(false);
    }
}

} // namespace Gribo
