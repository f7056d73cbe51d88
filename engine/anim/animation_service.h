// The animation layer's service: owns the animatable-property bindings and the library of
// controllers and clips for the run, and advances every enabled animator once per frame after
// Update and the timed sequences (game or real time), or once per physics step before the physics
// step for animators in physics mode. Animators register themselves while enabled.
#pragma once

#include "engine/anim/animation_library.h"
#include "engine/anim/property_binding.h"
#include "engine/core/engine_service.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Animator;

class AnimationService final : public EngineService
{
public:
    static constexpr int kPriority = 20;

    /// Starts with the transform, UI and rendering bindings.
    AnimationService();
    ~AnimationService() override;

    BindingRegistry& Bindings() { return _bindings; }
    AnimationLibrary& Library() { return _library; }
    /// Loads the controllers of the folder; logs each problem and returns false when there was any.
    bool LoadContent(const std::filesystem::path& folder);
    /// nullptr, with an error naming the controller, when there is none of that name.
    std::shared_ptr<const AnimatorController> FindController(std::string_view name) const;

    void Register(Animator& animator);
    void Unregister(Animator& animator);

    void OnFixedStep(Engine& engine) override;
    void OnAnimate(Engine& engine) override;

private:
    /// The animators of the physics mode on a fixed step, the others on a frame.
    void AdvanceAll(bool fixedStep, float gameDeltaSeconds, float realDeltaSeconds);

    BindingRegistry _bindings;
    AnimationLibrary _library{_bindings};
    std::vector<Animator*> _animators;
    bool _hasHoles = false;
};

} // namespace engine
