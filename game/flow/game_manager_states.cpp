// The GameManager's states: what entering and leaving each one does, and the arrival of a scene.
#include "game/flow/game_manager.h"

#include "engine/core/engine.h"
#include "game/flow/audio_manager.h"
#include "game/flow/loader.h"
#include "game/flow/main_ui_transition.h"

namespace Gribo {

// The order matters because both hooks switch on _currentState. From Map to Home, OnStateExit
// still sees Map and unloads its scene, then OnStateEnter sees Home and shows the home object.
// Callers set _targetState to the same state first, since entering Map or Characters takes the
// scene name from it.
void GameManager::TransitionToState(State next)
{
    OnStateExit();
    _currentState = next;
    OnStateEnter();
}

void GameManager::OnStateEnter()
{
    switch (_currentState)
    {
    case State::Home:
        Activate(_home);
        // No scene to wait for: uncover at once.
        if (MainUITransition* mask = _mainUITransition.Get())
        {
            mask->PlayNextTransition();
        }
        AudioManager::SetListenerToMain();
        AudioManager::PlayMusic(AudioManager::Source::Main, AudioManager::PlayOption::FadeIn);
        break;
    case State::Map:
    case State::Characters:
        AudioManager::DisableListener();
        Loader::LoadScene(StateName(_targetState));
        break;
    case State::Level:
        // The level brings its own listener; from home (a level started directly) the main one is
        // still in charge.
        AudioManager::DisableListener();
        Loader::LoadScene(_levelSceneName);
        break;
    case State::About:
        Activate(_about);
        break;
    case State::FirstComing:
    case State::Discoveries:
    case State::Settings:
        break;
    }
}

void GameManager::OnStateExit()
{
    switch (_currentState)
    {
    case State::Map:
    case State::Characters:
        LeaveSceneState();
        break;
    case State::Level:
        AudioManager::PauseScreen(false);
        LeaveSceneState();
        break;
    case State::FirstComing:
    case State::Home:
    case State::Discoveries:
    case State::Settings:
    case State::About:
        break;
    }
}

void GameManager::LeaveSceneState()
{
    AudioManager::DisableListener();
    if (_thisScene != nullptr)
    {
        // The main UI scene becomes the active one before the state's scene is unloaded, so the
        // scene going away is no longer the active scene.
        GetEngine().SetActiveScene(*_thisScene);
    }
    Loader::UnloadSavedScene();
}

// Handles two kinds of arrival. The first one, still in FirstComing, takes the game to Home
// without raising the event; later ones announce the state and start the delayed uncovering.
void GameManager::OnReadyToActivate()
{
    if (_currentState == State::FirstComing)
    {
        _targetState = State::Home;
        TransitionToState(State::Home);
        return;
    }
    if (m_onComingToThisState.HasSubscribers())
    {
        m_onComingToThisState.Raise(_targetState);
    }
    CallWithDelay(_delayBeforeTriggerTransitionEnd, [] {
        // Looks the instance up again after the delay, so a GameManager or mask that has gone by
        // then is skipped.
        GameManager* me = _me.Get();
        if (MainUITransition* mask = me != nullptr ? me->_mainUITransition.Get() : nullptr)
        {
            mask->PlayNextTransition();
        }
    });
}

void GameManager::CallWithDelay(float time, std::function<void()> action)
{
    StartSequence(DelayedCall(time, std::move(action)));
}

// Both parameters are taken by value so that they live in the coroutine while it waits. The action
// is called without a test, so it must not be empty.
engine::Sequence GameManager::DelayedCall(float time, std::function<void()> action)
{
    co_await engine::WaitSeconds{time};
    action();
}

} // namespace Gribo
