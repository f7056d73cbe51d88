// LevelManager: the level's referee and bookkeeper, one per level scene. On creation it binds the
// level's description, the player's record of the level and the per-level record of collected ids
// (loading or resetting the level's save file) and fills the goal counters. On the state machine's
// entry announcement it starts the level music, waits the start delay (game time), raises
// m_onLevelCanStart and brings the counters and the pause button in. Scores update the counters and
// decide the victory; pause, victory and game over stop time. A save request writes the level file
// and then the player file one real second after the last request; a request still pending when
// the scene goes is written then. Its static raisers are how the panels, the screen breakages and
// the transformation bases report to it.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "game/flow/button_control.h"
#include "game/progress/level_goal.h"
#include "game/progress/player_data.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animator;
class AudioListener;
class AudioSource;
class SceneObject;
class TextLabel;
} // namespace engine

namespace Gribo {

class LevelData;
class LevelPlayedData;

class LevelManager final : public engine::Behaviour
{
public:
    /// The goal a counter shows.
    enum class DataType : int32_t
    {
        Score = 0,
        Portal = 1,
        Character = 2,
    };

    /// One goal counter of the level's UI.
    struct LevelElement
    {
        engine::Ref<engine::TextLabel> m_text;
        /// Triggers Coming, ComingChallengeDone, GainPoint, ChallengeDone.
        engine::Ref<engine::Animator> m_animator;
        /// Game seconds between GainPoint and ChallengeDone when a score reaches the goal.
        float m_gainpointAnimationTime = 0.5f;
        DataType m_dataType = DataType::Score;
        /// True while the goal is reached; set by the controller only.
        bool m_isVictory = false;
    };

    /// What the scene sets up.
    struct Settings
    {
        std::shared_ptr<const LevelData> m_levelData;
        /// Null: the run's shared asset.
        PlayerData* m_playerData = nullptr;
        /// Null: the run's shared asset.
        LevelPlayedData* m_levelPlayedData = nullptr;
        engine::Ref<engine::AudioListener> m_audioListener;
        engine::ClipPtr m_audioClipMusic;
        engine::Ref<engine::AudioSource> m_audioSourceUI;
        engine::ClipPtr m_audioClipObjectiveComplete;
        /// In display order; at most one per data type.
        std::vector<LevelElement> m_elements;
        /// Game seconds between the counters' entries.
        float m_delayBetweenItems = 0.15f;
        /// Game seconds between the entry announcement and the start of play.
        float m_delayBeforeStartLevel = 1.0f;
        /// Shown at the end of the counters' entry; its click pauses.
        ButtonRef m_buttonPause;
        engine::Ref<engine::SceneObject> m_pausePanel;
        engine::Ref<engine::SceneObject> m_postProcessVolumeStandard;
        engine::Ref<engine::SceneObject> m_postProcessVolumeGameOver;
        /// The in-level UI (counters, pause button), hidden at game over.
        engine::Ref<engine::SceneObject> m_playerCanvas;
        engine::Ref<engine::SceneObject> m_gameOverCanvas;
        /// Real seconds before the game-over canvas shows.
        float m_displayGameOverDelay = 1.0f;
        engine::Ref<engine::SceneObject> m_victoryPanel;
        /// Real seconds before the victory panel shows.
        float m_displayVictoryDelay = 1.0f;
        /// Real seconds between the last save request and the write.
        float m_timerLimit = 1.0f;
    };

    static engine::Event<void()> m_onPanelPauseDisappeared;
    static engine::Event<void()> m_onScreenDestroyed;
    static engine::Event<void()> m_onTouchedCharacterBase;
    /// Raised by the controller once the start delay is over: play may begin.
    static engine::Event<void()> m_onLevelCanStart;

    static void TriggerEventPanelPauseDisappeared();
    static void TriggerEventScreenDestroyed();
    static void TriggerOnTouchedCharacterBase();

    LevelManager() = default;
    explicit LevelManager(Settings settings);
    LevelManager(const LevelManager& other);

    bool IDExists(int id, LevelGoal goal) const;
    /// In memory only.
    void SaveID(int id, LevelGoal goal);
    void AddToScoreCoins(int value);
    void AddToScorePortalsAndDiscoverNewLevel(int levelNumber);
    /// Starts, or restarts, the wait before both files are written.
    void SaveDataToFiles();
    void PauseButtonClick(ButtonControl& btnCtrl);

    /// Null until created, and when the level is not configured.
    const std::shared_ptr<PlayerData::Level>& p_currentLevel() const { return _currentLevel; }
    const std::vector<LevelElement>& p_elements() const { return _elements; }
    bool p_isButtonsAvailable() const { return _isButtonsAvailable; }
    /// The level's pause button (pressed for the player when the window loses focus).
    const ButtonRef& p_buttonPause() const { return _buttonPause; }
    bool p_isSaveSequenceStarted() const { return _isSaveSequenceStarted; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool IsConfigured() const { return _currentLevel != nullptr; }
    void FillCounters();
    bool GoalReached(DataType type) const;
    bool CharacterFound() const;
    void UpdateCounter(DataType type, int value);
    void SaveBothFiles();
    void SetTimeScale(float scale);

    void OnComingToThisState();
    void OnPanelPauseDisappeared();
    void OnScreenDestroyed();
    void OnTouchedCharacterBase();

    engine::Sequence StartLevelAfterDelay();
    engine::Sequence CountersComing();
    engine::Sequence ChallengeDoneAfterGainPoint(size_t element);
    engine::Sequence DisplayGameOver();
    engine::Sequence DisplayVictory();

    std::shared_ptr<const LevelData> _levelData;
    PlayerData* _playerData = nullptr;
    LevelPlayedData* _levelPlayedData = nullptr;
    std::shared_ptr<PlayerData::Level> _currentLevel;
    engine::Ref<engine::AudioListener> _audioListener;
    engine::ClipPtr _audioClipMusic;
    engine::Ref<engine::AudioSource> _audioSourceUI;
    engine::ClipPtr _audioClipObjectiveComplete;
    std::vector<LevelElement> _elements;
    float _delayBetweenItems = 0.15f;
    float _delayBeforeStartLevel = 1.0f;
    /// Index in _elements of the counter of each data type.
    std::map<DataType, size_t> _levelElements;
    bool _isButtonsAvailable = true;
    ButtonRef _buttonPause;
    engine::Ref<engine::SceneObject> _pausePanel;
    engine::Ref<engine::SceneObject> _postProcessVolumeStandard;
    engine::Ref<engine::SceneObject> _postProcessVolumeGameOver;
    engine::Ref<engine::SceneObject> _playerCanvas;
    engine::Ref<engine::SceneObject> _gameOverCanvas;
    float _displayGameOverDelay = 1.0f;
    engine::Ref<engine::SceneObject> _victoryPanel;
    float _displayVictoryDelay = 1.0f;
    bool _isSaveSequenceStarted = false;
    float _timer = 0.0f;
    float _timerLimit = 1.0f;
    std::string _dataFolder;

    engine::Subscription _comingToThisState;
    engine::Subscription _panelPauseDisappeared;
    engine::Subscription _screenDestroyed;
    engine::Subscription _touchedCharacterBase;
    engine::Subscription _pauseClick;
};

/// "Score", "Portal", "Character".
const char* DataTypeName(LevelManager::DataType type);

} // namespace Gribo
