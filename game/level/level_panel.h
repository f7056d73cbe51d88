// LevelPanel: what the pause, victory and game-over panels share. Enabled, the panel hides its
// buttons; its own clip then calls DisplayButtons (the buttons appear one by one, in real time) and
// SetInteractableToTrue. One press is accepted per showing: it plays the button's press and runs
// the panel's action after the press time, in real time, since time is stopped behind the panels.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "game/flow/button_control.h"

#include <functional>
#include <vector>

namespace engine {
class Animator;
}

namespace Gribo {

class LevelPanel : public engine::Behaviour
{
public:
    /// What the scene sets up.
    struct Settings
    {
        /// In their order of appearance.
        std::vector<ButtonRef> m_buttonRefs;
        /// Real seconds between two buttons appearing (or leaving).
        float m_delayBtnAppears = 0.08f;
        /// The panel's own animations (in real time).
        engine::Ref<engine::Animator> m_animator;
    };

    // Animation events of the panel's clips.
    void DisplayButtons();
    void SetInteractableToTrue();

    bool p_isInteractable() const { return _isInteractable; }

protected:
    explicit LevelPanel(Settings settings);
    LevelPanel(const LevelPanel& other);

    void OnEnable() override;
    void OnDisable() override;

    /// Binds the button's click while the panel is enabled; a button the panel lacks is skipped.
    void BindButton(const ButtonRef& button, std::function<void(ButtonControl&)> handler);
    /// Accepts the press if the panel is interactable: the action runs after the press animation.
    void Press(ButtonControl& button, std::function<void()> action);

    std::vector<ButtonRef> _buttonRefs;
    float _delayBtnAppears;
    bool _isInteractable = false;
    engine::Ref<engine::Animator> _animator;

private:
    engine::Sequence ButtonsAppearing();

    std::vector<engine::Subscription> _clicks;
};

} // namespace Gribo
