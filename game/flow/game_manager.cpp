/*
 * Keeps the current and target states and carries out requests for a change. StartTransition
 * stores the target and shows the mask; at full cover TransitionMaskOnScreen checks a level target
 * and then either refuses it or calls TransitionToState. The static operations go through the
 * instance that Awake stored in _me, so they have an effect only after a GameManager has woken.
 * The level name and the target must be stored before the mask is shown, as both are read again at
 * full cover.
 */
#include "game/flow/game_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/state_writer.h"
#include "game/flow/loader.h"
#include "game/flow/main_ui_transition.h"

namespace Gribo {

engine::Event<void(GameManager::State)> GameManager::m_onComingToThisState;
engine::Event<void(const std::string&, const std::string&)> GameManager::m_onLevelRefused;
engine::Ref<GameManager> GameManager::_me;
GameManager::LevelRefusal GameManager::_levelRefusal;

GameManager::GameManager(Settings settings)
    : _UICanvasGameobject(settings.m_UICanvasGameobject), _home(settings.m_home), _about(settings.m_about),
      _restart(settings.m_restart), _settings(settings.m_settings),
      _transitionGameObject(settings.m_transitionGameObject), _mainUITransition(settings.m_mainUITransition),
      _delayBeforeTriggerTransitionEnd(settings.m_delayBeforeTriggerTransitionEnd)
{}

GameManager::GameManager(const GameManager& other)
    : Behaviour(other), _currentState(other._currentState), _targetState(other._targetState),
      _UICanvasGameobject(other._UICanvasGameobject), _home(other._home), _about(other._about),
      _restart(other._restart), _settings(other._settings),
      _transitionGameObject(other._transitionGameObject), _mainUITransition(other._mainUITransition),
      _delayBeforeTriggerTransitionEnd(other._delayBeforeTriggerTransitionEnd)
{}

void GameManager::Awake()
{
    // A second GameManager does not replace the first one while that is alive.
    if (!_me)
    {
        _me = this;
    }
    _thisScene = GetEngine().FindScene(kMainUISceneName);
}

void GameManager::OnEnable()
{
    // Subscribed only while enabled: when disabled, this object does not react to a scene the
    // Loader reports as ready.
    _readyToActivate = Loader::m_onReadyToActivate.Subscribe([this] { OnReadyToActivate(); }, this);
}

void GameManager::OnDisable()
{
    _readyToActivate.Reset();
}

void GameManager::OnDestroy()
{
    // Only the registered instance clears the reference, so destroying a second GameManager leaves
    // the first in charge.
    if (_me.Get() == this)
    {
        _me.Reset();
    }
}

// Returns null after logging the operation's name, so each caller has to test the result before
// using it.
GameManager* GameManager::Instance(const char* operation)
{
    GameManager* manager = _me.Get();
    if (manager == nullptr)
    {
        engine::LogError("flow", "GameManager", "no GameManager is loaded; %s does nothing", operation);
    }
    return manager;
}

void GameManager::Activate(const engine::Ref<engine::SceneObject>& object)
{
    if (engine::SceneObject* target = object.Get())
    {
        target->SetActive(true);
    }
}

// OnStateEnter passes the texts for Map and Characters to the Loader as scene names, so changing
// them here would break loading. A value outside the enum comes back as its number, for example 9
// as "9".
std::string GameManager::StateName(State state)
{
    switch (state)
    {
    case State::FirstComing:
        return "FirstComing";
    case State::Home:
        return "Home";
    case State::Discoveries:
        return "Discoveries";
    case State::Map:
        return "Map";
    case State::Settings:
        return "Settings";
    case State::About:
        return "About";
    case State::Level:
        return "Level";
    case State::Characters:
        return "Characters";
    }
    return std::to_string(static_cast<int32_t>(state));
}

void GameManager::StartTransition(State next)
{
    if (GameManager* me = Instance("StartTransition"))
    {
        me->_targetState = next;
        Activate(me->_transitionGameObject);
    }
}

// The name is read only if the target is Level when the mask has covered the screen; for other
// targets it is just stored.
void GameManager::GoLevelWithLevelName(State next, const std::string& level)
{
    if (GameManager* me = Instance("GoLevelWithLevelName"))
    {
        me->_levelSceneName = level;
        StartTransition(next);
    }
}

void GameManager::TransitionMaskOnScreen()
{
    GameManager* me = Instance("TransitionMaskOnScreen");
    if (me == nullptr)
    {
        return;
    }
    if (me->_targetState == State::Level)
    {
        // Checked before the old state is left, so a refusal leaves nothing half torn down.
        const std::string reason = me->LevelRefusalReason();
        if (!reason.empty())
        {
            me->RefuseLevel(reason);
            return;
        }
    }
    me->TransitionToState(me->_targetState);
}

void GameManager::SetLevelRefusal(LevelRefusal refusal)
{
    _levelRefusal = std::move(refusal);
}

// The installed refusal is asked first, so its more exact reason wins over the general one. If it
// returns "" or none is installed, the name must still be non-empty and known to the scene
// registry.
std::string GameManager::LevelRefusalReason() const
{
    if (_levelRefusal)
    {
        std::string reason = _levelRefusal(_levelSceneName);
        if (!reason.empty())
        {
            return reason;
        }
    }
    if (_levelSceneName.empty() || GetEngine().GetSceneRegistry().Find(_levelSceneName) == nullptr)
    {
        return "no level scene of this name";
    }
    return {};
}

void GameManager::RefuseLevel(const std::string& reason)
{
    engine::LogError("flow", _levelSceneName, "cannot enter this level: %s; staying in %s", reason.c_str(),
                     StateName(_currentState).c_str());
    // Puts the target back to the state the game is still in. From Home, a refused level leaves
    // both fields at Home.
    _targetState = _currentState;
    // Nothing was left, so nothing is loaded: uncover at once.
    if (MainUITransition* mask = _mainUITransition.Get())
    {
        mask->PlayNextTransition();
    }
    // Raised last, so subscribers find the state already restored and the uncovering already
    // requested.
    m_onLevelRefused.Raise(_levelSceneName, reason);
}

// Goes straight to TransitionToState, without the level check made at full cover. With Level as
// the target it loads the name last stored by GoLevelWithLevelName.
void GameManager::ChangeState(State next)
{
    if (GameManager* me = Instance("ChangeState"))
    {
        me->_targetState = next;
        me->TransitionToState(next);
    }
}

// Like the other three GoTo operations, this only activates an object; the current and target
// states do not change.
void GameManager::GoToAbout()
{
    if (GameManager* me = Instance("GoToAbout"))
    {
        Activate(me->_about);
    }
}

void GameManager::GoToRestart()
{
    if (GameManager* me = Instance("GoToRestart"))
    {
        Activate(me->_restart);
    }
}

void GameManager::GoToHome()
{
    if (GameManager* me = Instance("GoToHome"))
    {
        Activate(me->_home);
    }
}

void GameManager::GoToSettings()
{
    if (GameManager* me = Instance("GoToSettings"))
    {
        Activate(me->_settings);
    }
}

void GameManager::DescribeState(engine::StateWriter& out) const
{
    out.Field("currentState", StateName(_currentState));
    out.Field("targetState", StateName(_targetState));
}

GameManager::State GameManager::GetCurrentState()
{
    // Reads _me directly instead of through Instance, so asking for the state with no GameManager
    // loaded logs no error.
    GameManager* me = _me.Get();
    return me != nullptr ? me->_currentState : State::FirstComing;
}

} // namespace Gribo
