// UISettings: the settings screen, opened over home or over a paused level without a state change.
// Its entry animation hides the home screen and calls DisplayButtons; the buttons then appear one by
// one and the screen accepts presses. Every wait is in real time, so it works at time scale 0. The
// back button lets the buttons leave while the leaving animation shows home again (or, over a
// level, raises m_onLeavingThisScreen) and finally deactivates the screen. The page shown stays
// the same between openings.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "game/flow/button_control.h"

#include <vector>

namespace engine {
class Animator;
class SceneObject;
class TextLabel;
} // namespace engine

namespace Gribo {

class SettingsTexts;

class UISettings final : public engine::Behaviour
{
public:
    /// What the scene sets up.
    struct Settings
    {
        engine::Ref<engine::SceneObject> m_UIHome;
        engine::Ref<engine::SceneObject> m_go;
        /// Trigger Leaving starts the leaving animation; runs in real time.
        engine::Ref<engine::Animator> m_animator;
        /// The back button first, then the page arrows, in their appearing order.
        std::vector<ButtonRef> m_btnRefs;
        /// Real seconds after each button appears or leaves.
        float m_delayBtnAppears = 0.08f;
        engine::Ref<engine::TextLabel> m_subTitle;
        /// The page shown first.
        int m_currentIndex = 0;
        std::vector<engine::Ref<engine::SceneObject>> m_screens;
        /// The page titles (an asset of the registry, alive for the whole run).
        const SettingsTexts* m_settingsTexts = nullptr;
        /// The click wiring of the page arrows (the back button is m_btnRefs[0]).
        ButtonRef m_btnPrev;
        ButtonRef m_btnNext;
    };

    /// The screen is leaving while the game is not at home.
    static engine::Event<void()> m_onLeavingThisScreen;

    UISettings() = default;
    explicit UISettings(Settings settings);
    UISettings(const UISettings& other);

    void BtnBack(ButtonControl& button);
    void BtnNext(ButtonControl& button);
    void BtnPrev(ButtonControl& button);

    // Animation events of the screen's own animations.
    void DisplayButtons();
    void SetUIHomeActive(int setActive);
    void DisableMe();

    bool IsInteractive() const { return _isInteractive; }
    int CurrentIndex() const { return _currentIndex; }
    int NumberOfButtonsToUse() const { return _numberOfButtonsToUse; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ChangePage(int direction);
    void ShowTitle();
    engine::Sequence ButtonsAppearing();
    engine::Sequence ButtonsLeaving();

    engine::Ref<engine::SceneObject> _UIHome;
    engine::Ref<engine::SceneObject> _go;
    engine::Ref<engine::Animator> _animator;
    std::vector<ButtonRef> _btnRefs;
    int _numberOfButtonsToUse = 0;
    float _delayBtnAppears = 0.08f;
    bool _isInteractive = false;
    engine::Ref<engine::TextLabel> _subTitle;
    int _currentIndex = 0;
    std::vector<engine::Ref<engine::SceneObject>> _screens;
    const SettingsTexts* _settingsTexts = nullptr;

    ButtonRef _btnPrev;
    ButtonRef _btnNext;
    std::vector<engine::Subscription> _clicks;
};

} // namespace Gribo
