/*
 * Runs a two-step confirmation that ends in erasing the saved levels. OnEnable puts the screen
 * back to step 0 and binds the three buttons; each handler checks the interactive flag, and the
 * two erase handlers also check the step. The visible effect of a press is left to a callback
 * handed to the button, while the step or flag changes at once. The flag is raised by
 * DisplayButtonHome and lowered by BtnBack, so presses before or after that span do nothing.
 */
#include "game/menus/ui_restart.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/selectable.h"
#include "game/flow/animator_id.h"
#include "game/flow/game_assets.h"
#include "game/menus/menu_screen_helpers.h"
#include "game/progress/player_data.h"

namespace Gribo {
namespace {

// Greyed out once the progress is gone, so neither erase button still looks like it would act.
void SetPressable(const ButtonRef& button, bool pressable)
{
    // A button without an object, or an object without a Button component, is skipped silently.
    engine::SceneObject* object = button.m_gameObject();
    if (auto* clickable = object != nullptr ? object->GetComponent<engine::Button>() : nullptr)
    {
        clickable->m_interactable = pressable;
    }
}

} // namespace
namespace {

void SetActive(engine::SceneObject* object, bool active)
{
    if (object != nullptr)
    {
        object->SetActive(active);
    }
}

} // namespace

UIRestart::UIRestart(Settings settings)
    : _btnRefRestart(settings.m_btnRefRestart), _btnRefSure(settings.m_btnRefSure),
      _btnRefHome(settings.m_btnRefHome), _OK(settings.m_OK), _audioSourceOK(settings.m_audioSourceOK),
      _UIHome(settings.m_UIHome), _animator(settings.m_animator), _go(settings.m_go),
      _playerData(settings.m_playerData)
{}

// Copies the scene set-up only. The step, the interactive flag and the click subscriptions start
// fresh, because the subscribed lambdas capture the instance that made them; the copy binds its
// own in OnEnable.
UIRestart::UIRestart(const UIRestart& other)
    : Behaviour(other), _btnRefRestart(other._btnRefRestart), _btnRefSure(other._btnRefSure),
      _btnRefHome(other._btnRefHome), _OK(other._OK), _audioSourceOK(other._audioSourceOK),
      _UIHome(other._UIHome), _animator(other._animator), _go(other._go), _playerData(other._playerData)
{}

void UIRestart::OnEnable()
{
    SetActive(_btnRefHome.m_gameObject(), false);
    SetActive(_btnRefSure.m_gameObject(), false);
    SetActive(_OK.Get(), false);
    SetPressable(_btnRefRestart, true);
    SetPressable(_btnRefSure, true);
    _currentStep = 0;
    // Earlier subscriptions go first, so enabling again cannot leave a press calling the same
    // handler twice.
    _clicks.clear();
    BindClickIfPresent(
        _clicks, _btnRefRestart, [this](ButtonControl& b) { BtnRestart(b); }, this);
    BindClickIfPresent(
        _clicks, _btnRefSure, [this](ButtonControl& b) { BtnSure(b); }, this);
    BindClickIfPresent(
        _clicks, _btnRefHome, [this](ButtonControl& b) { BtnBack(b); }, this);
}

void UIRestart::OnDisable()
{
    _clicks.clear();
}

void UIRestart::BtnRestart(ButtonControl& button)
{
    if (!_isInteractive || _currentStep != 0)
    {
        return;
    }
    // The callback holds a handle and not a raw pointer, because the object may be gone by the
    // time it runs; SetActive ignores null.
    engine::Ref<engine::SceneObject> sure(_btnRefSure.m_gameObject());
    button.PlayActiveCallback([sure] { SetActive(sure.Get(), true); });
    // Advanced outside the callback, so a second press during the press animation already fails
    // the step check.
    _currentStep = 1;
}

void UIRestart::BtnSure(ButtonControl& button)
{
    if (!_isInteractive || _currentStep != 1)
    {
        return;
    }
    // The screen may be destroyed before the callback runs; the handle then yields null and
    // nothing is erased.
    engine::Ref<UIRestart> self(this);
    button.PlayActiveCallback([self] {
        if (UIRestart* me = self.Get())
        {
            me->EraseProgress();
        }
    });
    // No handler accepts step 2, so both erase buttons stay without effect until OnEnable sets the
    // step to 0 again.
    _currentStep = 2;
}

void UIRestart::EraseProgress()
{
    SetActive(_OK.Get(), true);
    SetPressable(_btnRefRestart, false);
    SetPressable(_btnRefSure, false);
    if (engine::AudioSource* sound = _audioSourceOK.Get())
    {
        sound->Play();
    }
    if (_playerData == nullptr)
    {
        engine::LogError("menus", GetObject().Name(), "UIRestart has no progress asset: nothing was erased");
        return;
    }
    _playerData->ResetAllLevels(PersistentDataFolder(GetEngine()));
}

void UIRestart::BtnBack(ButtonControl& button)
{
    // The step is not checked here, so the player can go back before, between or after the
    // confirmations.
    if (!_isInteractive)
    {
        return;
    }
    engine::Ref<UIRestart> self(this);
    button.PlayActiveCallback([self] {
        UIRestart* me = self.Get();
        if (me == nullptr)
        {
            return;
        }
        if (ButtonControl* home = me->_btnRefHome.m_buttonControl())
        {
            home->PlayLeaving();
        }
        if (engine::Animator* animator = me->_animator.Get())
        {
            animator->SetTrigger(AnimatorID::Id(AnimatorID::parameter::Leaving));
        }
    });
    // Lowered at once, so neither a second back press nor an erase press is accepted while the
    // screen leaves.
    _isInteractive = false;
}

void UIRestart::DisplayButtonRestart()
{
    SetActive(_btnRefRestart.m_gameObject(), true);
    if (ButtonControl* restart = _btnRefRestart.m_buttonControl())
    {
        restart->PlayComing();
    }
}

void UIRestart::HideButtons()
{
    SetActive(_btnRefRestart.m_gameObject(), false);
    SetActive(_btnRefSure.m_gameObject(), false);
    SetActive(_OK.Get(), false);
}

void UIRestart::DisplayButtonHome()
{
    SetActive(_btnRefHome.m_gameObject(), true);
    // Presses count only from here on, when the way back is visible too.
    _isInteractive = true;
}

void UIRestart::SetUIHomeActive(int setActive)
{
    if (engine::SceneObject* home = _UIHome.Get())
    {
        // The animation event passes an int: 1 shows home, any other value hides it.
        home->SetActive(setActive == 1);
    }
}

void UIRestart::DisableMe()
{
    SetActive(_go.Get(), false);
}

} // namespace Gribo
