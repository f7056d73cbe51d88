// UIHome: the home screen, hub of the menus. On the first arrival the decor's entry animation plays,
// its Idle event brings the buttons in one by one (game time), the trigger Active follows, and the
// decor's Active event makes the buttons react. A press is accepted only while _isButtonInteractive
// is set and clears it; a later return home is interactive at once. The map and characters buttons
// change state behind the transition mask; restart, about and settings open over the home screen.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "game/flow/animator_id.h"
#include "game/flow/button_control.h"

#include <functional>
#include <vector>

namespace engine {
class Animator;
class SceneObject;
} // namespace engine

namespace Gribo {

class UIHome final : public engine::Behaviour
{
public:
    /// What the scene sets up.
    struct Settings
    {
        engine::Ref<engine::SceneObject> m_go;
        /// Entry ending with the event Idle; trigger Active leads to a state that sends Active.
        engine::Ref<engine::Animator> m_decorumAnimator;
        /// The buttons in the order they appear (inactive until then).
        std::vector<engine::Ref<engine::SceneObject>> m_btns;
        /// Game seconds after each button appears.
        float m_delayBtnAppears = 0.1f;
        /// The click wiring of the five buttons (none may be left out).
        ButtonRef m_btnMap;
        ButtonRef m_btnCharacters;
        ButtonRef m_btnRestart;
        ButtonRef m_btnWhat;
        ButtonRef m_btnSettings;
    };

    UIHome() = default;
    explicit UIHome(Settings settings);
    UIHome(const UIHome& other);

    void BtnClick(ButtonControl& button);
    void BtnCharacters(ButtonControl& button);
    void BtnRestartClick(ButtonControl& button);
    void BtnWhatClick(ButtonControl& button);
    void BtnSettings(ButtonControl& button);

    /// From the decor's animation events: Idle starts the buttons, Active makes them react.
    void ComingToAnimationState(AnimatorID::parameter id);

    bool IsButtonInteractive() const { return _isButtonInteractive; }
    bool AlreadyCameOnce() const { return _alreadyCameOnce; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Accepts the press when interactive: the button plays its press, then runs the action.
    void Press(ButtonControl& button, std::function<void()> action);
    void SetButtonInteractive(bool interactive);
    engine::Sequence ButtonSequence();

    engine::Ref<engine::SceneObject> _go;
    bool _alreadyCameOnce = false;
    engine::Ref<engine::Animator> _decorumAnimator;
    std::vector<engine::Ref<engine::SceneObject>> _btns;
    float _delayBtnAppears = 0.1f;
    bool _isButtonInteractive = false;

    std::vector<ButtonRef> _clickWiring;
    engine::Subscription _comingToThisState;
    std::vector<engine::Subscription> _clicks;
};

} // namespace Gribo
