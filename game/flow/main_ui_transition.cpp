/*
 * Drives the mask through the animator's integer Next and picks its colour. OnEnable chooses the
 * colour first and then calls PlayNextTransition, which writes a random value to Next.
 * GameManagerTransitionMaskOnScreen and DisableMe both put Next back to 0 through InitParameter
 * before they go on. _currentColor carries the last choice from one enabling to the next.
 */
#include "game/flow/main_ui_transition.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"
#include "game/flow/animator_id.h"
#include "game/flow/game_manager.h"

namespace Gribo {
namespace {

constexpr int kFirstAnimation = 1;
constexpr int kAnimationCount = 4;

} // namespace

MainUITransition::MainUITransition(Settings settings)
    : _animator(settings.m_animator), _image(settings.m_image), _colors(std::move(settings.m_colors)),
      _currentColor(settings.m_currentColor)
{}

MainUITransition::MainUITransition(const MainUITransition& other)
    : Behaviour(other), _animator(other._animator), _image(other._image), _colors(other._colors),
      _currentColor(other._currentColor)
{}

void MainUITransition::Awake()
{
    _go = GetObject();
}

void MainUITransition::OnEnable()
{
    SetImageColor();
    PlayNextTransition();
}

void MainUITransition::PlayNextTransition()
{
    engine::Animator* animator = _animator.Get();
    if (animator == nullptr || !animator->IsActiveAndEnabled())
    {
        return;
    }
    // The upper bound is exclusive: Range(1, 5) yields 1, 2, 3 or 4.
    const int next = GetEngine().GetRandom().Range(kFirstAnimation, kFirstAnimation + kAnimationCount);
    animator->SetInteger(AnimatorID::Id(AnimatorID::parameter::Next), next);
}

void MainUITransition::GameManagerTransitionMaskOnScreen()
{
    engine::Time& time = GetEngine().GetTime();
    // A time scale of 0 is raised to 1 before the GameManager is called; any other scale, such as
    // 0.5, is kept.
    if (time.TimeScale() == 0.0f)
    {
        time.SetTimeScale(1.0f);
    }
    // Done before the hand-over, since a reset after it would wipe a value of Next set during that
    // call.
    InitParameter();
    GameManager::TransitionMaskOnScreen();
}

void MainUITransition::DisableMe()
{
    // Next is reset while the object is still active, because InitParameter skips an animator that
    // is not active and enabled.
    InitParameter();
    if (engine::SceneObject* go = _go.Get())
    {
        go->SetActive(false);
    }
}

void MainUITransition::InitParameter()
{
    engine::Animator* animator = _animator.Get();
    if (animator != nullptr && animator->IsActiveAndEnabled())
    {
        animator->SetInteger(AnimatorID::Id(AnimatorID::parameter::Next), 0);
    }
}

void MainUITransition::SetImageColor()
{
    // With fewer than two colours no new index exists: keep the one in use instead of looping.
    if (_colors.size() < 2)
    {
        engine::LogError("flow", GetObject().Name(),
                         "MainUITransition needs at least two colours; it keeps its own");
        return;
    }
    int next = GetRandomInt();
    // Draws again until the index differs. With three colours and index 1 in use, a draw of 1 is
    // thrown away and 0 or 2 is accepted.
    while (next == _currentColor)
    {
        next = GetRandomInt();
    }
    _currentColor = next;
    if (engine::Image* image = _image.Get())
    {
        image->m_color = _colors[static_cast<size_t>(_currentColor)];
    }
}

int MainUITransition::GetRandomInt()
{
    return GetEngine().GetRandom().Range(0, static_cast<int>(_colors.size()));
}

} // namespace Gribo
