/*
 * Keeps the level's progress: it binds the records at creation, takes ids and scores from the
 * level contents, and refreshes the counters. Each score call changes the player's record first
 * and then goes through UpdateCounter, which reads the record back to judge the goal and the
 * victory. Saving is only requested by callers; Update counts the wait down and SaveBothFiles
 * writes. Awake must have found the player's record of the level, since a null _currentLevel turns
 * the scoring, id and writing methods into no-ops.
 */
#include "game/level/level_manager.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/text_label.h"
#include "game/flow/animator_id.h"
#include "game/flow/game_assets.h"
#include "game/level/level_assets.h"
#include "game/progress/level_data.h"
#include "game/progress/level_played_data.h"

#include <string>

namespace Gribo {

// Static, so subscribers and raisers need no pointer to the manager; a subscription made by a
// level must end with it.
engine::Event<void()> LevelManager::m_onPanelPauseDisappeared;
engine::Event<void()> LevelManager::m_onScreenDestroyed;
engine::Event<void()> LevelManager::m_onTouchedCharacterBase;
engine::Event<void()> LevelManager::m_onLevelCanStart;

void LevelManager::TriggerEventPanelPauseDisappeared()
{
    m_onPanelPauseDisappeared.Raise();
}

void LevelManager::TriggerEventScreenDestroyed()
{
    m_onScreenDestroyed.Raise();
}

void LevelManager::TriggerOnTouchedCharacterBase()
{
    m_onTouchedCharacterBase.Raise();
}

const char* DataTypeName(LevelManager::DataType type)
{
    switch (type)
    {
    case LevelManager::DataType::Score:
        return "Score";
    case LevelManager::DataType::Portal:
        return "Portal";
    case LevelManager::DataType::Character:
        return "Character";
    }
    // Reached only by a value outside the enum, such as a bad number cast from scene data.
    return "unknown";
}

LevelManager::LevelManager(Settings settings)
    : _levelData(std::move(settings.m_levelData)), _playerData(settings.m_playerData),
      _levelPlayedData(settings.m_levelPlayedData), _audioListener(settings.m_audioListener),
      _audioClipMusic(std::move(settings.m_audioClipMusic)), _audioSourceUI(settings.m_audioSourceUI),
      _audioClipObjectiveComplete(std::move(settings.m_audioClipObjectiveComplete)),
      _elements(std::move(settings.m_elements)), _delayBetweenItems(settings.m_delayBetweenItems),
      _delayBeforeStartLevel(settings.m_delayBeforeStartLevel), _buttonPause(settings.m_buttonPause),
      _pausePanel(settings.m_pausePanel), _postProcessVolumeStandard(settings.m_postProcessVolumeStandard),
      _postProcessVolumeGameOver(settings.m_postProcessVolumeGameOver),
      _playerCanvas(settings.m_playerCanvas), _gameOverCanvas(settings.m_gameOverCanvas),
      _displayGameOverDelay(settings.m_displayGameOverDelay), _victoryPanel(settings.m_victoryPanel),
      _displayVictoryDelay(settings.m_displayVictoryDelay), _timerLimit(settings.m_timerLimit)
{}

// Copies the scene setup only. The bound level record, the counter index, the data folder, the
// save wait and the subscriptions start at their defaults, so a copy needs its own Awake and
// OnEnable before it can count anything.
LevelManager::LevelManager(const LevelManager& other)
    : Behaviour(other), _levelData(other._levelData), _playerData(other._playerData),
      _levelPlayedData(other._levelPlayedData), _audioListener(other._audioListener),
      _audioClipMusic(other._audioClipMusic), _audioSourceUI(other._audioSourceUI),
      _audioClipObjectiveComplete(other._audioClipObjectiveComplete), _elements(other._elements),
      _delayBetweenItems(other._delayBetweenItems), _delayBeforeStartLevel(other._delayBeforeStartLevel),
      _buttonPause(other._buttonPause), _pausePanel(other._pausePanel),
      _postProcessVolumeStandard(other._postProcessVolumeStandard),
      _postProcessVolumeGameOver(other._postProcessVolumeGameOver), _playerCanvas(other._playerCanvas),
      _gameOverCanvas(other._gameOverCanvas), _displayGameOverDelay(other._displayGameOverDelay),
      _victoryPanel(other._victoryPanel), _displayVictoryDelay(other._displayVictoryDelay),
      _timerLimit(other._timerLimit)
{}

void LevelManager::Awake()
{
    if (_levelData == nullptr)
    {
        engine::LogError("level", GetObject().Path(), "<b>LevelManager > </b> _levelData est null.");
        // Leaving here keeps _currentLevel null, which is what IsConfigured tests; a non-null
        // _currentLevel therefore also guarantees the level data and both assets.
        return;
    }
    if (_playerData == nullptr)
    {
        _playerData = &PlayerDataAsset(GetEngine());
    }
    if (_levelPlayedData == nullptr)
    {
        _levelPlayedData = &LevelPlayedDataAsset(GetEngine());
    }
    _dataFolder = PersistentDataFolder(GetEngine());
    _currentLevel = _playerData->GetLevelByNumber(_levelData->p_level());
    if (_currentLevel == nullptr)
    {
        engine::LogError("level", GetObject().Path(),
                         "the player has no record of level %d: nothing of this play is counted or saved",
                         _levelData->p_level());
        return;
    }
    // Init must see the reset flag before it is cleared below; the other way round, a requested
    // reset would not reach the per-level record. The cleared flag reaches the player's file with
    // the next save.
    _levelPlayedData->Init(_levelData->p_level(), _currentLevel->p_isReset(), _dataFolder);
    if (_currentLevel->p_isReset())
    {
        _currentLevel->p_isReset(false);
    }
    FillCounters();
}

void LevelManager::FillCounters()
{
    for (size_t i = 0; i < _elements.size(); ++i)
    {
        const DataType type = _elements[i].m_dataType;
        // emplace keeps the first entry of a type. With Score, Portal, Score in the scene, the map
        // gets Score at 0 and Portal at 1, and the third element is logged as number 3.
        if (!_levelElements.emplace(type, i).second)
        {
            engine::LogError("level", GetObject().Path(),
                             "two goal counters show %s: the later one (number %zu) is left out",
                             DataTypeName(type), i + 1);
        }
    }
    for (const auto& [type, index] : _levelElements)
    {
        LevelElement& element = _elements[index];
        engine::TextLabel* text = element.m_text.Get();
        if (text != nullptr && type == DataType::Score)
        {
            text->SetText(std::to_string(_currentLevel->p_score()));
        }
        else if (text != nullptr && type == DataType::Portal)
        {
            text->SetText(std::to_string(_currentLevel->p_scorePortals()));
        }
        else if (text != nullptr && type == DataType::Character && CharacterFound())
        {
            // An unfound character leaves the label with its authored text.
            text->SetText("1");
        }
        // Judged even without a label, so goals reached in an earlier play count towards the
        // victory and choose the right entry animation.
        element.m_isVictory = GoalReached(type);
    }
}

bool LevelManager::GoalReached(DataType type) const
{
    switch (type)
    {
    case DataType::Score:
        // The match is exact: with a total of 50, neither 49 nor 51 reaches the goal, so the total
        // must equal what the level's objects can give.
        return _currentLevel->p_score() == _levelData->p_totalPoints();
    case DataType::Portal:
        return _currentLevel->p_scorePortals() == _levelData->p_portalsTotal();
    case DataType::Character:
        return CharacterFound();
    }
    return false;
}

bool LevelManager::CharacterFound() const
{
    switch (_levelData->p_characterToFind())
    {
    case CharacterToFind::Harvester:
        return _playerData->p_harvesterFound();
    case CharacterToFind::Hammer:
        return _playerData->p_hammerFound();
    case CharacterToFind::Trigger:
        return _playerData->p_triggerFound();
    case CharacterToFind::Super:
        return _playerData->p_superFound();
    case CharacterToFind::None:
    case CharacterToFind::Tutorial:
        // A level with no character to find cannot reach this goal, so a Character counter placed
        // in it would hold back the victory.
        return false;
    }
    return false;
}

bool LevelManager::IDExists(int id, LevelGoal goal) const
{
    // An unconfigured level answers false, so its objects are treated as not collected.
    return IsConfigured() && _levelPlayedData->DoesIDExistInList(id, goal);
}

void LevelManager::SaveID(int id, LevelGoal goal)
{
    if (IsConfigured())
    {
        _levelPlayedData->SaveIDToList(id, goal);
    }
}

void LevelManager::AddToScoreCoins(int value)
{
    if (!IsConfigured())
    {
        return;
    }
    // The record changes first because UpdateCounter judges the goal from the record; the value
    // passed to it is only for the label.
    _currentLevel->AddToScoreCoins(value);
    UpdateCounter(DataType::Score, _currentLevel->p_score());
}

void LevelManager::AddToScorePortalsAndDiscoverNewLevel(int levelNumber)
{
    if (!IsConfigured())
    {
        return;
    }
    _currentLevel->AddToScorePortals();
    _playerData->DiscoverNewLevel(levelNumber);
    UpdateCounter(DataType::Portal, _currentLevel->p_scorePortals());
}

void LevelManager::UpdateCounter(DataType type, int value)
{
    const auto found = _levelElements.find(type);
    // Only the display and the victory check are skipped here; the score itself is already in the
    // record.
    if (found == _levelElements.end())
    {
        engine::LogWarning("level", GetObject().Path(), "a %s score arrived but the level has no %s counter",
                           DataTypeName(type), DataTypeName(type));
        return;
    }
    LevelElement& element = _elements[found->second];
    if (engine::TextLabel* text = element.m_text.Get())
    {
        text->SetText(std::to_string(value));
    }
    if (engine::Animator* animator = element.m_animator.Get())
    {
        animator->SetTrigger(AnimatorID::Id(AnimatorID::parameter::GainPoint));
    }
    element.m_isVictory = GoalReached(type);
    if (element.m_isVictory)
    {
        // Passes the index rather than a reference, as the sequence looks the element up again
        // after its wait.
        StartSequence(ChallengeDoneAfterGainPoint(found->second));
    }
    // One unreached counter is enough to stop here. Goals without a counter are not asked for: a
    // level with only Score and Portal counters is won when both are reached. The map holds at
    // least the counter just updated, so an empty level cannot win.
    for (const auto& entry : _levelElements)
    {
        if (!_elements[entry.second].m_isVictory)
        {
            return;
        }
    }
    StartSequence(DisplayVictory());
}

void LevelManager::SaveDataToFiles()
{
    // Restarting the timer merges a burst into one write: with a limit of 1 second, requests at 0
    // and 0.6 seconds lead to one write at about 1.6.
    _timer = 0.0f;
    _isSaveSequenceStarted = true;
}

void LevelManager::Update()
{
    if (!_isSaveSequenceStarted)
    {
        return;
    }
    // Unscaled time keeps the wait running while a pause, victory or game over holds the time
    // scale at zero.
    _timer += GetTime().UnscaledDeltaTime();
    if (_timer >= _timerLimit)
    {
        SaveBothFiles();
    }
}

void LevelManager::SaveBothFiles()
{
    // Clearing the request first keeps Update and OnDisable from writing the same data again.
    _timer = 0.0f;
    _isSaveSequenceStarted = false;
    if (!IsConfigured())
    {
        return;
    }
    _levelPlayedData->SaveData(_dataFolder);
    _playerData->SaveData(_dataFolder);
}

} // namespace Gribo
