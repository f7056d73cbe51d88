/*
 * Keeps the score of a canon minigame and leads it from start to win. RealStartMinigame shows the
 * score panel and sets the canon going; WhenGrab then adds up the coins. Reaching the goal starts
 * a chain of delayed calls, GameEnd, StartUIWinAnimation and EndMiniGame, which pass through
 * Invoke by name and so must match the names in RegisterCanonMethods.
 */
#include "game/devices/canon/first_canon.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text_label.h"
#include "game/devices/canon/canon.h"
#include "game/devices/canon/coin_physics_minigame.h"

#include <string>

namespace Gribo {

// The base is initialised first, from settings that are still whole; only then are the coins and
// clips moved out.
FirstCanon::FirstCanon(Settings s)
    : LevelObjectMinigame(s), _text(s.m_text), _canvasGO(s.m_canvasGO), _scoreUIAnimator(s.m_scoreUIAnimator),
      _canon(s.m_canon), _coins(std::move(s.m_coins)), _goalScore(s.m_goalScore),
      _scoreUIGainpointAnimationTime(s.m_scoreUIGainpointAnimationTime),
      _scoreUILeavingAnimationTime(s.m_scoreUILeavingAnimationTime),
      _winUIComingAnimationTime(s.m_winUIComingAnimationTime), _winUIAnimator(s.m_winUIAnimator),
      _audioSource(s.m_audioSource), _audioStart(std::move(s.m_audioStart)),
      _audioVictory(std::move(s.m_audioVictory))
{}

void FirstCanon::OnEnable()
{
    // The event is static and shared, so the subscription lasts only while this component is
    // enabled.
    _grab = CollisionManager::m_onCollisionEnter.Subscribe(this, &FirstCanon::WhenGrab);
}

void FirstCanon::OnDisable()
{
    _grab.Reset();
}

void FirstCanon::RealStartMinigame()
{
    ShowScore();
    if (engine::SceneObject* canvas = _canvasGO.Get())
    {
        canvas->SetActive(true);
    }
    if (engine::Animator* panel = _scoreUIAnimator.Get())
    {
        panel->SetTrigger("Coming");
    }
    PlayOnce(_audioStart);
    if (Canon* canon = _canon.Get())
    {
        canon->EnableCanon();
    }
}

// Contacts of all kinds arrive here, so only a collider belonging to one of this minigame's
// remaining coins counts.
void FirstCanon::WhenGrab(const CollisionManager::ReturnedObject& contact)
{
    for (auto it = _coins.begin(); it != _coins.end(); ++it)
    {
        CoinPhysicsMinigame* coin = it->Get();
        if (coin == nullptr || coin->p_collider() != contact.m_collider)
        {
            continue;
        }
        _currentScore += coin->p_particlesNumber();
        ShowScore();
        if (engine::Animator* panel = _scoreUIAnimator.Get())
        {
            panel->SetTrigger("GainPoint");
        }
        coin->PlayGrabMeEffect();
        // Each coin scores once, as it leaves the list here. Erasing invalidates the iterator, so
        // the loop must not go on.
        _coins.erase(it);
        // Exact equality: a score that jumps past the goal never ends the minigame.
        if (_currentScore == _goalScore)
        {
            Invoke("GameEnd", _scoreUIGainpointAnimationTime);
        }
        return;
    }
}

void FirstCanon::GameEnd()
{
    if (engine::Animator* panel = _scoreUIAnimator.Get())
    {
        panel->SetTrigger("Leaving");
    }
    Invoke("StartUIWinAnimation", _scoreUILeavingAnimationTime);
    // With the builder's times the banner comes 0.25 seconds after GameEnd and the minigame ends
    // at 0.25 + 0.5 = 0.75, so the banner's entry has time to play.
    Invoke("EndMiniGame", _scoreUILeavingAnimationTime + _winUIComingAnimationTime);
}

void FirstCanon::StartUIWinAnimation()
{
    if (engine::Animator* banner = _winUIAnimator.Get())
    {
        banner->SetTrigger("Coming");
    }
    PlayOnce(_audioVictory);
}

void FirstCanon::EndMiniGame()
{
    FinishMinigame(_currentScore);
}

// The canon outlives the minigame, so it is told to show its burnt fuse.
void FirstCanon::DoThingsWhenDisabled()
{
    if (Canon* canon = _canon.Get())
    {
        canon->SetCanonAlreadyUsed();
    }
}

void FirstCanon::ShowScore()
{
    if (engine::TextLabel* text = _text.Get())
    {
        text->SetText(std::to_string(_currentScore));
    }
}

void FirstCanon::PlayOnce(const engine::ClipPtr& clip)
{
    if (engine::AudioSource* source = _audioSource.Get())
    {
        source->PlayOneShot(clip);
    }
}

} // namespace Gribo
