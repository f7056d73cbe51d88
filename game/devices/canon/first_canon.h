// FirstCanon: the canon minigame's starter. Started, it shows its score panel, plays its start
// sound and sets the canon firing; each fired coin the player touches adds its points. The grab
// that makes the score equal the goal ends it: the panel leaves, the win banner comes in and the
// minigame finishes (its points join the level's coin score). Finished in an earlier play, it only
// shows the canon's burnt fuse.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/event.h"
#include "game/level/level_object_minigame.h"
#include "game/player/collision_manager.h"

#include <vector>

namespace engine {
class Animator;
class AudioSource;
class TextLabel;
} // namespace engine

namespace Gribo {

class Canon;
class CoinPhysicsMinigame;

class FirstCanon final : public LevelObjectMinigame
{
public:
    struct Settings : LevelObjectMinigame::Settings
    {
        Settings() { m_doThingsWhenDisabled = true; }

        engine::Ref<engine::TextLabel> m_text;
        engine::Ref<engine::SceneObject> m_canvasGO;
        /// Triggers Coming, GainPoint, Leaving.
        engine::Ref<engine::Animator> m_scoreUIAnimator;
        engine::Ref<Canon> m_canon;
        /// The coins that can be grabbed (the canon's projectiles).
        std::vector<engine::Ref<CoinPhysicsMinigame>> m_coins;
        int m_goalScore = 0;
        float m_scoreUIGainpointAnimationTime = 0.0f; ///< seconds
        float m_scoreUILeavingAnimationTime = 0.0f;   ///< seconds
        float m_winUIComingAnimationTime = 0.0f;      ///< seconds
        /// Trigger Coming.
        engine::Ref<engine::Animator> m_winUIAnimator;
        engine::Ref<engine::AudioSource> m_audioSource;
        engine::ClipPtr m_audioStart;
        engine::ClipPtr m_audioVictory;
    };

    explicit FirstCanon(Settings settings);
    FirstCanon(const FirstCanon& other) = default;

    void DoThingsWhenDisabled() override;
    /// Delayed calls by name.
    void GameEnd();
    void StartUIWinAnimation();
    void EndMiniGame();

    int p_currentScore() const { return _currentScore; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void RealStartMinigame() override;

private:
    void WhenGrab(const CollisionManager::ReturnedObject& contact);
    void ShowScore();
    void PlayOnce(const engine::ClipPtr& clip);

    engine::Ref<engine::TextLabel> _text;
    engine::Ref<engine::SceneObject> _canvasGO;
    engine::Ref<engine::Animator> _scoreUIAnimator;
    engine::Ref<Canon> _canon;
    std::vector<engine::Ref<CoinPhysicsMinigame>> _coins;
    int _currentScore = 0;
    int _goalScore;
    float _scoreUIGainpointAnimationTime;
    float _scoreUILeavingAnimationTime;
    float _winUIComingAnimationTime;
    engine::Ref<engine::Animator> _winUIAnimator;
    engine::Ref<engine::AudioSource> _audioSource;
    engine::ClipPtr _audioStart;
    engine::ClipPtr _audioVictory;

    engine::Subscription _grab;
};

} // namespace Gribo
