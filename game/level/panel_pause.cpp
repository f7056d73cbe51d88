/*
 * Turns the pause panel's clicks into leaving the level, opening the settings or resuming. Each
 * handler goes through Press, so its action runs later and only if the press was accepted.
 * Resuming is a chain: BackButtonClick starts the leaving animations, and DisableMe finishes the
 * job when called by name.
 */
#include "game/level/panel_pause.h"

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "game/flow/animator_id.h"
#include "game/flow/audio_manager.h"
#include "game/flow/game_manager.h"
#include "game/level/level_manager.h"
#include "game/menus/ui_settings.h"

namespace Gribo {
namespace {

// The music is stopped here, before the transition starts, so both exits from the level behave
// alike.
void LeaveLevelFor(GameManager::State state)
{
    AudioManager::StopMusic(AudioManager::Source::Other, AudioManager::FadeOption::Stop);
    GameManager::StartTransition(state);
}

} // namespace

PanelPause::PanelPause(Settings settings)
    : LevelPanel(settings), _go(settings.m_go), _backButton(settings.m_backButton),
      _homeButton(settings.m_homeButton), _mapButton(settings.m_mapButton),
      _settingsButton(settings.m_settingsButton)
{}

PanelPause::PanelPause(const PanelPause& other)
    : LevelPanel(other), _go(other._go), _backButton(other._backButton), _homeButton(other._homeButton),
      _mapButton(other._mapButton), _settingsButton(other._settingsButton)
{}

void PanelPause::OnEnable()
{
    LevelPanel::OnEnable();
    BindButton(_backButton, [this](ButtonControl& b) { BackButtonClick(b); });
    BindButton(_homeButton, [this](ButtonControl& b) { HomeButtonClick(b); });
    BindButton(_mapButton, [this](ButtonControl& b) { MapButtonClick(b); });
    BindButton(_settingsButton, [this](ButtonControl& b) { SettingsButtonClick(b); });
    // Press cleared the flag when the settings button was used, and this panel stays enabled
    // meanwhile, so no new showing would set it again.
    _settingsLeaving = UISettings::m_onLeavingThisScreen.Subscribe([this] { _isInteractable = true; }, this);
}

void PanelPause::OnDisable()
{
    LevelPanel::OnDisable();
    // The subscription lasts only as long as the panel is enabled; OnEnable makes a new one.
    _settingsLeaving.Reset();
}

void PanelPause::BackButtonClick(ButtonControl& button)
{
    // The action runs after the press animation, when the panel may be gone. The handle lets it
    // notice that and stop, where a captured this would dangle.
    engine::Ref<PanelPause> self(this);
    Press(button, [self] {
        PanelPause* me = self.Get();
        if (me == nullptr)
        {
            return;
        }
        if (engine::Animator* animator = me->_animator.Get())
        {
            animator->SetTrigger(AnimatorID::Id(AnimatorID::parameter::Leaving));
        }
        // The buttons leave alongside the panel's own animation, neither waiting for the other.
        me->StartSequence(me->ButtonsLeaving());
    });
}

void PanelPause::HomeButtonClick(ButtonControl& button)
{
    Press(button, [] { LeaveLevelFor(GameManager::State::Home); });
}

void PanelPause::MapButtonClick(ButtonControl& button)
{
    Press(button, [] { LeaveLevelFor(GameManager::State::Map); });
}

void PanelPause::SettingsButtonClick(ButtonControl& button)
{
    Press(button, [] { GameManager::GoToSettings(); });
}

engine::Sequence PanelPause::ButtonsLeaving()
{
    for (const ButtonRef& button : _buttonRefs)
    {
        if (ButtonControl* control = button.m_buttonControl())
        {
            control->PlayLeaving();
        }
        // The wait staggers the starts: with 0.08 s, the fourth button starts leaving about 0.24 s
        // after the first.
        co_await engine::WaitRealSeconds{_delayBtnAppears};
    }
}

void PanelPause::DisableMe()
{
    // The event is raised while the panel is still active, and even when _go is missing, so hiding
    // never decides whether the level hears of it.
    LevelManager::TriggerEventPanelPauseDisappeared();
    if (engine::SceneObject* go = _go.Get())
    {
        go->SetActive(false);
    }
}

} // namespace Gribo
