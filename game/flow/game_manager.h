// GameManager: the game's top-level state machine, in the main UI scene. A state change normally
// runs behind the transition mask: StartTransition activates the mask, the mask reports full cover,
// the old state is left (its scene unloaded) and the new one entered (its scene loaded through the
// Loader); once that scene is active m_onComingToThisState is raised and the mask uncovers after a
// delay of game time. Entering Home loads nothing and raises nothing. Every static operation acts
// on the first GameManager created; with none they log an error and do nothing.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"

#include <functional>
#include <string>

namespace engine {
class Scene;
class SceneObject;
} // namespace engine

namespace Gribo {

class MainUITransition;

class GameManager final : public engine::Behaviour
{
public:
    /// The names of Map and Characters are also the names of their scenes.
    enum class State : int32_t
    {
        FirstComing = 0,
        Home = 1,
        Discoveries = 2,
        Map = 3,
        Settings = 4,
        About = 5,
        Level = 6,
        Characters = 7,
    };

    /// What the scene sets up.
    struct Settings
    {
        engine::Ref<engine::SceneObject> m_UICanvasGameobject;
        engine::Ref<engine::SceneObject> m_home;
        engine::Ref<engine::SceneObject> m_about;
        engine::Ref<engine::SceneObject> m_restart;
        engine::Ref<engine::SceneObject> m_settings;
        /// The mask's object, carrying the MainUITransition.
        engine::Ref<engine::SceneObject> m_transitionGameObject;
        engine::Ref<MainUITransition> m_mainUITransition;
        /// Game seconds between m_onComingToThisState and the start of the uncovering.
        float m_delayBeforeTriggerTransitionEnd = 0.35f;
    };

    static constexpr const char* kMainUISceneName = "MainUI";

    /// Raised with the state arrived at, once its scene is loaded and active.
    static engine::Event<void(State)> m_onComingToThisState;
    /// Raised when a level cannot be entered (scene name, why); the game stays where it was.
    static engine::Event<void(const std::string&, const std::string&)> m_onLevelRefused;
    /// Why a level scene cannot be played ("" when nothing is known against it), asked before the
    /// scene registry; the level catalogue answers it with the report of a broken level file.
    using LevelRefusal = std::function<std::string(const std::string& sceneName)>;
    static void SetLevelRefusal(LevelRefusal refusal);

    GameManager() = default;
    explicit GameManager(Settings settings);
    GameManager(const GameManager& other);

    static void StartTransition(State next);
    static void GoLevelWithLevelName(State next, const std::string& level);
    /// Called by the mask at full cover: leaves the current state and enters the target one.
    static void TransitionMaskOnScreen();
    /// The same state change without the mask.
    static void ChangeState(State next);
    static void GoToAbout();
    static void GoToRestart();
    static void GoToHome();
    static void GoToSettings();
    /// FirstComing when no GameManager is loaded.
    static State GetCurrentState();
    /// "Home", "Map"...: the scene name of Map and Characters.
    static std::string StateName(State state);

    /// Calls action after time seconds of game time (a timed sequence on this behaviour).
    void CallWithDelay(float time, std::function<void()> action);
    void OnReadyToActivate();

    State p_targetState() const { return _targetState; }
    void DescribeState(engine::StateWriter& out) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static GameManager* Instance(const char* operation);
    static void Activate(const engine::Ref<engine::SceneObject>& object);
    void OnStateEnter();
    void OnStateExit();
    void TransitionToState(State next);
    void LeaveSceneState();
    /// The reason the target level cannot be entered, "" when it can.
    std::string LevelRefusalReason() const;
    void RefuseLevel(const std::string& reason);
    engine::Sequence DelayedCall(float time, std::function<void()> action);

    State _currentState = State::FirstComing;
    State _targetState = State::FirstComing;
    engine::Ref<engine::SceneObject> _UICanvasGameobject;
    engine::Ref<engine::SceneObject> _home;
    engine::Ref<engine::SceneObject> _about;
    engine::Ref<engine::SceneObject> _restart;
    engine::Ref<engine::SceneObject> _settings;
    engine::Ref<engine::SceneObject> _transitionGameObject;
    engine::Ref<MainUITransition> _mainUITransition;
    float _delayBeforeTriggerTransitionEnd = 0.35f;
    std::string _levelSceneName;
    /// The main UI scene lives as long as the GameManager it holds.
    engine::Scene* _thisScene = nullptr;
    engine::Subscription _readyToActivate;

    static engine::Ref<GameManager> _me;
    static LevelRefusal _levelRefusal;
};

} // namespace Gribo
