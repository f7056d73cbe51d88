/*
 * Runs the home screen's buttons, from their entry to the action behind each press. On the first
 * arrival the decor's Idle event starts ButtonSequence, whose trigger leads to the Active event
 * that unlocks the buttons. Each click handler goes through Press, which locks them again and
 * hands the action to the button's press animation. The lock also drives the BackBlocker, so both
 * must change through SetButtonInteractive.
 */
#include "game/menus/ui_home.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/flow/audio_manager.h"
#include "game/flow/back_key.h"
#include "game/flow/game_manager.h"
#include "game/flow/loader.h"
#include "game/menus/menu_screen_helpers.h"

namespace Gribo {

// The order of _clickWiring is a contract with the handlers array in OnEnable: map, characters,
// restart, what, settings.
UIHome::UIHome(Settings settings)
    : _go(settings.m_go), _decorumAnimator(settings.m_decorumAnimator), _btns(std::move(settings.m_btns)),
      _delayBtnAppears(settings.m_delayBtnAppears), _clickWiring{settings.m_btnMap, settings.m_btnCharacters,
                                                                 settings.m_btnRestart, settings.m_btnWhat,
                                                                 settings.m_btnSettings}
{}

// The arrival flag and the lock are not copied, so a copy goes through its own first arrival.
UIHome::UIHome(const UIHome& other)
    : Behaviour(other), _go(other._go), _decorumAnimator(other._decorumAnimator), _btns(other._btns),
      _delayBtnAppears(other._delayBtnAppears), _clickWiring(other._clickWiring)
{}

void UIHome::Awake()
{
    if (engine::Animator* decor = _decorumAnimator.Get())
    {
        // Keeps the decor's animator state while home is hidden, so a return does not begin from
        // the entry again.
        decor->SetKeepStateOnDisable(true);
    }
}

void UIHome::OnEnable()
{
    // Home hides itself when the game manager announces a new state, whichever state it is.
    _comingToThisState = GameManager::m_onComingToThisState.Subscribe(
        [this](GameManager::State) {
            if (engine::SceneObject* go = _go.Get())
            {
                go->SetActive(false);
            }
        },
        this);
    using Handler = void (UIHome::*)(ButtonControl&);
    // Handler i serves button i of _clickWiring; a change to one list needs the same change in the
    // other.
    const Handler handlers[] = {&UIHome::BtnClick, &UIHome::BtnCharacters, &UIHome::BtnRestartClick,
                                &UIHome::BtnWhatClick, &UIHome::BtnSettings};
    _clicks.clear();
    for (size_t i = 0; i < _clickWiring.size(); ++i)
    {
        const Handler handler = handlers[i];
        _clicks.push_back(ui::BindClick(
            _clickWiring[i], [this, handler](ButtonControl& button) { (this->*handler)(button); }, this));
    }
    // On the first arrival the buttons stay locked until the Active event. On later ones that
    // event is not awaited, so the lock set by the last press is lifted here.
    if (_alreadyCameOnce)
    {
        SetButtonInteractive(true);
    }
}

void UIHome::OnDisable()
{
    _comingToThisState.Reset();
    _clicks.clear();
}

void UIHome::Press(ButtonControl& button, std::function<void()> action)
{
    if (!_isButtonInteractive)
    {
        return;
    }
    button.PlayActiveCallback(std::move(action));
    // Locks every button, not just the pressed one, so a second press cannot start another action
    // while this one plays.
    SetButtonInteractive(false);
}

void UIHome::SetButtonInteractive(bool interactive)
{
    _isButtonInteractive = interactive;
    // While home is arriving, or a press is leading elsewhere, Escape must not leave the game.
    if (auto* blocker = GetObject().GetComponent<BackBlocker>())
    {
        // The blocker is the inverse of the lock: it is enabled exactly when the buttons do not
        // react.
        blocker->SetEnabled(!interactive);
    }
}

void UIHome::BtnClick(ButtonControl& button)
{
    // The action captures nothing, so it does not depend on this screen still existing when it
    // runs.
    Press(button, [] {
        AudioManager::StopMusic(AudioManager::Source::Main, AudioManager::FadeOption::Pause);
        GameManager::StartTransition(GameManager::State::Map);
    });
}

void UIHome::BtnCharacters(ButtonControl& button)
{
    Press(button, [] {
        AudioManager::StopMusic(AudioManager::Source::Main, AudioManager::FadeOption::Pause);
        GameManager::StartTransition(GameManager::State::Characters);
    });
}

void UIHome::BtnRestartClick(ButtonControl& button)
{
    Press(button, [] { GameManager::GoToRestart(); });
}

void UIHome::BtnWhatClick(ButtonControl& button)
{
    Press(button, [] { GameManager::GoToAbout(); });
}

void UIHome::BtnSettings(ButtonControl& button)
{
    Press(button, [] { GameManager::GoToSettings(); });
}

void UIHome::ComingToAnimationState(AnimatorID::parameter id)
{
    switch (id)
    {
    case AnimatorID::parameter::Active:
        // From now on OnEnable unlocks the buttons by itself.
        _alreadyCameOnce = true;
        SetButtonInteractive(true);
        Loader::DisableObjetsToManage();
        break;
    case AnimatorID::parameter::Idle:
        StartSequence(ButtonSequence());
        break;
    default:
        break;
    }
}

// Each button, even one whose object is gone, takes one delay. Five buttons at 0.1 s put the
// Active trigger 0.5 s after the first button appears.
engine::Sequence UIHome::ButtonSequence()
{
    for (const engine::Ref<engine::SceneObject>& button : _btns)
    {
        if (engine::SceneObject* object = button.Get())
        {
            object->SetActive(true);
        }
        co_await engine::WaitSeconds{_delayBtnAppears};
    }
    if (engine::Animator* decor = _decorumAnimator.Get())
    {
        // Fired after the last delay, so the event that unlocks the buttons cannot come from this
        // trigger before all of them are shown.
        decor->SetTrigger(AnimatorID::Id(AnimatorID::parameter::Active));
    }
}

} // namespace Gribo
