// The level controller's flow: entry, counters coming in, pause, character found, victory and
// game over. Waits of the entry use game time; those shown while time is stopped use real time.
#include "engine/anim/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "game/flow/animator_id.h"
#include "game/flow/audio_manager.h"
#include "game/flow/game_manager.h"
#include "game/level/level_manager.h"
#include "game/progress/level_data.h"

namespace Gribo {
namespace {

// An empty or expired reference is skipped, so the scene may leave out a panel or volume.
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active)
{
    if (engine::SceneObject* target = object.Get())
    {
        target->SetActive(active);
    }
}

} // namespace

void LevelManager::OnEnable()
{
    // The announced state is ignored: any announcement starts the level's entry.
    _comingToThisState = GameManager::m_onComingToThisState.Subscribe(
        [this](GameManager::State) { OnComingToThisState(); }, this);
    _panelPauseDisappeared = m_onPanelPauseDisappeared.Subscribe([this] { OnPanelPauseDisappeared(); }, this);
    _screenDestroyed = m_onScreenDestroyed.Subscribe([this] { OnScreenDestroyed(); }, this);
    _touchedCharacterBase = m_onTouchedCharacterBase.Subscribe([this] { OnTouchedCharacterBase(); }, this);
    if (_buttonPause.m_gameObject() != nullptr)
    {
        _pauseClick = BindClick(
            _buttonPause, [this](ButtonControl& button) { PauseButtonClick(button); }, this);
    }
}

void LevelManager::OnDisable()
{
    // These events are static and outlive the level, and their callbacks hold this object, so the
    // subscriptions must end before it goes.
    _comingToThisState.Reset();
    _panelPauseDisappeared.Reset();
    _screenDestroyed.Reset();
    _touchedCharacterBase.Reset();
    _pauseClick.Reset();
    // The scene is going: what the player collected in the last second is written now.
    if (_isSaveSequenceStarted)
    {
        SaveBothFiles();
    }
}

void LevelManager::OnComingToThisState()
{
    AudioManager::SetCurrentAudioListener(_audioListener.Get());
    AudioManager::SetClipToAudioSourceOther(_audioClipMusic);
    AudioManager::PlayMusicDirect(AudioManager::Source::Other);
    StartSequence(StartLevelAfterDelay());
}

engine::Sequence LevelManager::StartLevelAfterDelay()
{
    // With the defaults and three counters, play starts at 1 second, the counters enter at about
    // 1.15, 1.30 and 1.45, and the pause button appears at about 1.60.
    co_await engine::WaitSeconds{_delayBeforeStartLevel};
    m_onLevelCanStart.Raise();
    StartSequence(CountersComing());
}

engine::Sequence LevelManager::CountersComing()
{
    for (const LevelElement& element : _elements)
    {
        co_await engine::WaitSeconds{_delayBetweenItems};
        if (engine::Animator* animator = element.m_animator.Get())
        {
            // Victory is read when the counter's turn comes, so a goal reached since play began
            // already enters as done.
            animator->SetTrigger(AnimatorID::Id(element.m_isVictory
                                                    ? AnimatorID::parameter::ComingChallengeDone
                                                    : AnimatorID::parameter::Coming));
        }
    }
    co_await engine::WaitSeconds{_delayBetweenItems};
    if (engine::SceneObject* button = _buttonPause.m_gameObject())
    {
        button->SetActive(true);
    }
}

engine::Sequence LevelManager::ChallengeDoneAfterGainPoint(size_t element)
{
    // Lets the GainPoint animation play out first. The wait is in game time, so it stands still
    // while the game is paused.
    co_await engine::WaitSeconds{_elements[element].m_gainpointAnimationTime};
    if (engine::Animator* animator = _elements[element].m_animator.Get())
    {
        animator->SetTrigger(AnimatorID::Id(AnimatorID::parameter::ChallengeDone));
    }
    engine::AudioSource* source = _audioSourceUI.Get();
    if (source != nullptr && _audioClipObjectiveComplete != nullptr)
    {
        source->PlayOneShot(_audioClipObjectiveComplete);
    }
}

void LevelManager::OnTouchedCharacterBase()
{
    // Also guards the level data used below, which is set whenever the level is configured.
    if (!IsConfigured())
    {
        return;
    }
    switch (_levelData->p_characterToFind())
    {
    case CharacterToFind::Harvester:
        _playerData->p_harvesterFound(true);
        break;
    case CharacterToFind::Hammer:
        _playerData->p_hammerFound(true);
        break;
    case CharacterToFind::Trigger:
        _playerData->p_triggerFound(true);
        break;
    case CharacterToFind::Super:
        _playerData->p_superFound(true);
        break;
    case CharacterToFind::None:
    case CharacterToFind::Tutorial:
        break;
    }
    // The found flag must be set before this call, because the goal is judged from that flag; the
    // 1 is only the label's text.
    UpdateCounter(DataType::Character, 1);
    SaveDataToFiles();
}

void LevelManager::PauseButtonClick(ButtonControl& btnCtrl)
{
    // Blocks a second pause until the panel reports that it has gone, which is where the flag is
    // set again.
    if (!_isButtonsAvailable)
    {
        return;
    }
    // The callback holds its own copy of the reference instead of this object, and SetActive
    // checks it again when the callback runs.
    engine::Ref<engine::SceneObject> panel = _pausePanel;
    btnCtrl.PlayActiveCallback([panel] { SetActive(panel, true); });
    SetTimeScale(0.0f);
    AudioManager::PauseScreen(true);
    _isButtonsAvailable = false;
}

void LevelManager::OnPanelPauseDisappeared()
{
    // Undoes the three effects of PauseButtonClick: stopped time, paused sound and blocked
    // buttons.
    SetTimeScale(1.0f);
    AudioManager::PauseScreen(false);
    _isButtonsAvailable = true;
}

void LevelManager::OnScreenDestroyed()
{
    SetActive(_playerCanvas, false);
    SetActive(_postProcessVolumeGameOver, true);
    SetActive(_postProcessVolumeStandard, false);
    AudioManager::StopMusic(AudioManager::Source::Other, AudioManager::FadeOption::Stop);
    // Time stops before the wait begins, so DisplayGameOver has to count real seconds; a wait in
    // game time would not end.
    SetTimeScale(0.0f);
    StartSequence(DisplayGameOver());
}

engine::Sequence LevelManager::DisplayGameOver()
{
    co_await engine::WaitRealSeconds{_displayGameOverDelay};
    SetActive(_gameOverCanvas, true);
}

engine::Sequence LevelManager::DisplayVictory()
{
    // Unlike game over, time stops only after this wait, so the game and the last counter's
    // animation keep running until the panel shows.
    co_await engine::WaitRealSeconds{_displayVictoryDelay};
    AudioManager::StopMusic(AudioManager::Source::Other, AudioManager::FadeOption::Stop);
    SetTimeScale(0.0f);
    SetActive(_victoryPanel, true);
}

void LevelManager::SetTimeScale(float scale)
{
    GetEngine().GetTime().SetTimeScale(scale);
}

} // namespace Gribo
