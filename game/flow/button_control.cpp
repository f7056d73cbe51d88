/*
 * Turns calls from the screens into animator triggers, a click sound and a delayed action. A click
 * reaches a screen through BindClick, whose handler gets the ButtonControl and can call
 * PlayActiveCallback on it; that sets the trigger, starts the wait and plays the sound. Animator
 * and audio source are both optional: a missing one is skipped and the action still runs. OnEnable
 * repairs the animator state that was kept while the button was inactive.
 */
#include "game/flow/button_control.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/flow/animator_id.h"

namespace Gribo {

ButtonControl::ButtonControl(Settings settings)
    : _rectTransform(settings.m_rectTransform), _animator(settings.m_animator),
      _activeAnimationTime(settings.m_activeAnimationTime), _audioSource(settings.m_audioSource),
      _keepStateOnDisable(settings.m_keepStateOnDisable)
{}

ButtonControl::ButtonControl(const ButtonControl& other)
    : Behaviour(other), _rectTransform(other._rectTransform), _animator(other._animator),
      _activeAnimationTime(other._activeAnimationTime), _audioSource(other._audioSource),
      _keepStateOnDisable(other._keepStateOnDisable)
{}

engine::RectTransform* ButtonControl::m_rectTransform() const
{
    return _rectTransform.Get();
}

void ButtonControl::Awake()
{
    if (engine::Animator* animator = _animator.Get())
    {
        animator->SetKeepStateOnDisable(_keepStateOnDisable);
        animator->Update(0.0f);
    }
    if (engine::AudioSource* source = _audioSource.Get())
    {
        _audioClip = source->Clip();
    }
}

void ButtonControl::OnEnable()
{
    // A screen that went away while this button was still leaving kept it mid-Leaving; shown
    // again, it would finish leaving and hide itself. It comes in afresh instead.
    engine::Animator* animator = _animator.Get();
    // The checks below ask for layer 0, so an animator without layers has to be left out here.
    if (animator == nullptr || animator->LayerCount() == 0)
    {
        return;
    }
    // One id serves as both the trigger and the state's name hash, so the trigger and the state
    // must both keep the name Leaving.
    const int32_t leaving = AnimatorID::Id(AnimatorID::parameter::Leaving);
    // While a transition into Leaving is still blending, the current state is the earlier one and
    // only the next state shows it, so both are looked at.
    const bool wasLeaving =
        animator->GetCurrentStateInfo(0).m_shortNameHash == leaving ||
        (animator->IsInTransition(0) && animator->GetNextStateInfo(0).m_shortNameHash == leaving);
    if (wasLeaving)
    {
        // A Leaving trigger that is still set could send the button out again straight after
        // Coming has started.
        animator->ResetTrigger(leaving);
        PlayComing();
    }
}

void ButtonControl::PlayActive()
{
    if (engine::Animator* animator = _animator.Get())
    {
        animator->SetTrigger(AnimatorID::Id(AnimatorID::parameter::Active));
    }
    PlayClick();
}

void ButtonControl::PlayActiveCallback(std::function<void()> action)
{
    if (engine::Animator* animator = _animator.Get())
    {
        animator->SetTrigger(AnimatorID::Id(AnimatorID::parameter::Active));
    }
    // The action is moved into the sequence, which keeps it alive through the wait. Each call
    // starts a wait of its own.
    StartSequence(CallAfterPress(std::move(action)));
    PlayClick();
}

void ButtonControl::PlayLeaving()
{
    if (engine::Animator* animator = _animator.Get())
    {
        animator->SetTrigger(AnimatorID::Id(AnimatorID::parameter::Leaving));
    }
}

void ButtonControl::PlayComing()
{
    if (engine::Animator* animator = _animator.Get())
    {
        animator->Play(AnimatorID::Id(AnimatorID::parameter::Coming));
    }
}

engine::Sequence ButtonControl::CallAfterPress(std::function<void()> action)
{
    co_await engine::WaitRealSeconds{_activeAnimationTime};
    // An empty action is allowed and skipped here; calling an empty std::function would throw.
    if (action)
    {
        action();
    }
}

void ButtonControl::PlayClick()
{
    engine::AudioSource* source = _audioSource.Get();
    if (source != nullptr && source->Clip() != nullptr)
    {
        source->PlayOneShot(source->Clip());
    }
}

ButtonRef::ButtonRef(engine::SceneObject& gameObject, ButtonControl& buttonControl)
    : _gameObject(gameObject), _buttonControl(buttonControl)
{}

engine::SceneObject* ButtonRef::m_gameObject() const
{
    return _gameObject.Get();
}

// Needs an engine::Button on the root object itself. If the root is gone or has no such component,
// it logs an error and returns an empty subscription, so the caller can store the result either
// way.
engine::Subscription BindClick(const ButtonRef& button, std::function<void(ButtonControl&)> handler,
                               const void* owner)
{
    engine::SceneObject* object = button.m_gameObject();
    auto* clickable = object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
    if (clickable == nullptr)
    {
        engine::LogError("flow", object != nullptr ? object->Name() : "ButtonRef",
                         "no button to bind a click to");
        return {};
    }
    // The handler keeps a Ref and resolves it at each click instead of holding a raw pointer, so a
    // click that arrives after the control is gone does nothing.
    engine::Ref<ButtonControl> control(button.m_buttonControl());
    return clickable->m_onClick.Subscribe(
        [control, handler = std::move(handler)](engine::Button&) {
            if (ButtonControl* target = control.Get())
            {
                handler(*target);
            }
        },
        owner);
}

} // namespace Gribo
