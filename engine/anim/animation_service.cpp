/*
 * Keeps a list of raw pointers to enabled animators and advances them from two engine callbacks.
 * OnFixedStep and OnAnimate both go through AdvanceAll, which picks the animators whose mode
 * belongs to that callback and the delta that suits them. The list can change while it is being
 * walked, so removal leaves a null hole that is squeezed out after the pass.
 */
#include "engine/anim/animation_service.h"

#include "engine/anim/animator.h"
#include "engine/anim/render_bindings.h"
#include "engine/anim/ui_bindings.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

#include <algorithm>

namespace engine {

AnimationService::AnimationService()
{
    AddTransformBindings(_bindings);
    AddRenderBindings(_bindings);
    AddUiBindings(_bindings);
}

AnimationService::~AnimationService() = default;

// False does not mean nothing was loaded: the files without problems are in the library and
// usable.
bool AnimationService::LoadContent(const std::filesystem::path& folder)
{
    const std::vector<AnimationLoadError> errors = _library.LoadFolder(folder);
    for (const AnimationLoadError& error : errors)
    {
        LogError("anim", error.m_file, "%s", error.Describe().c_str());
    }
    return errors.empty();
}

std::shared_ptr<const AnimatorController> AnimationService::FindController(std::string_view name) const
{
    auto controller = _library.FindController(name);
    if (!controller)
    {
        LogError("anim", std::string(name), "no animation controller of that name is loaded");
    }
    return controller;
}

void AnimationService::Register(Animator& animator)
{
    _animators.push_back(&animator);
}

// Erasing here would shift later entries under the index in AdvanceAll and skip an animator, so
// the slot is only nulled. An animator that is not in the list is ignored.
void AnimationService::Unregister(Animator& animator)
{
    const auto found = std::find(_animators.begin(), _animators.end(), &animator);
    if (found != _animators.end())
    {
        *found = nullptr;
        _hasHoles = true;
    }
}

void AnimationService::AdvanceAll(bool fixedStep, float gameDeltaSeconds, float realDeltaSeconds)
{
    // Animators enabled during this pass (by an event, say) start with the next one.
    const size_t count = _animators.size();
    for (size_t i = 0; i < count; ++i)
    {
        Animator* animator = _animators[i];
        if (animator == nullptr)
        {
            continue;
        }
        const AnimatorUpdateMode mode = animator->UpdateMode();
        // True when both sides agree: physics animators on a fixed step, the other two modes on a
        // frame.
        if (fixedStep == (mode == AnimatorUpdateMode::AnimatePhysics))
        {
            animator->Advance(mode == AnimatorUpdateMode::UnscaledTime ? realDeltaSeconds : gameDeltaSeconds);
        }
    }
    if (_hasHoles)
    {
        _animators.erase(std::remove(_animators.begin(), _animators.end(), nullptr), _animators.end());
        _hasHoles = false;
    }
}

void AnimationService::OnFixedStep(Engine& engine)
{
    // Passed twice because physics animators take the game delta, and no unscaled animator runs in
    // this pass.
    const float step = engine.GetTime().FixedDeltaTime();
    AdvanceAll(true, step, step);
}

void AnimationService::OnAnimate(Engine& engine)
{
    const Time& time = engine.GetTime();
    AdvanceAll(false, time.DeltaTime(), time.UnscaledDeltaTime());
}

} // namespace engine
