// The animator: plays a shared controller on its object. Parameters and states are addressed by
// StringToHash of their names (or by the names). Each update runs, per layer: a pending Play, time
// advance, transitions (consuming their triggers), then writes the pose and finally calls the events
// passed over. Writes while the object is inactive (or the animator disabled) are ignored with a
// warning. Deactivation clears state and parameters unless keep-state-on-disable is set.
// The animation service advances enabled animators once per frame (or per physics step).
#pragma once

#include "engine/anim/animator_controller.h"
#include "engine/anim/string_hash.h"
#include "engine/core/component.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorUpdateMode
{
    /// Game time, after Update and the timed sequences.
    Normal,
    /// Real time at the same point of the frame: runs while the time scale is 0 (paused UI).
    UnscaledTime,
    /// Fixed steps, before the physics step.
    AnimatePhysics,
};

struct AnimatorStateInfo
{
    int32_t m_shortNameHash = 0;
    int32_t m_fullPathHash = 0;
    /// Integer part: loops completed; a state that does not loop keeps counting past 1.
    float m_normalizedTime = 0.0f;
    /// Seconds of one pass of the state at speed 1.
    float m_length = 0.0f;
    float m_speed = 1.0f;
    bool m_loop = false;

    bool IsName(std::string_view name) const;
};

class Animator final : public Component
{
public:
    static constexpr float kFromStart = -std::numeric_limits<float>::infinity();

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    /// Copies the settings (controller, modes); the copy starts from the default state.
    Animator(const Animator& other);
    ~Animator() override;

    /// Starts over from the default states with default parameters.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }

    void SetTrigger(int32_t id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int32_t id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void SetInteger(int32_t id, int value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetBool(int32_t id, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetFloat(int32_t id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    int GetInteger(int32_t id) const;
    bool GetBool(int32_t id) const;
    float GetFloat(int32_t id) const;

    /// Switches to the state at the next update. layer -1: the first layer with that state;
    /// stateHash 0: the layer's current state; kFromStart: from its beginning.
    void Play(int32_t stateHash, int layer = -1, float normalizedTime = kFromStart);
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kFromStart)
    {
        Play(StringToHash(stateName), layer, normalizedTime);
    }

    /// Advances by deltaSeconds now; 0 applies the current pose at once.
    void Update(float deltaSeconds);

    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    /// The state being blended in while IsInTransition; the current state's info otherwise.
    AnimatorStateInfo GetNextStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    int LayerCount() const;

    bool KeepStateOnDisable() const { return _keepStateOnDisable; }
    void SetKeepStateOnDisable(bool keep) { _keepStateOnDisable = keep; }
    AnimatorUpdateMode UpdateMode() const { return _updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { _updateMode = mode; }

    void DescribeState(StateWriter& out) const override;

    /// Used by the animation service: one update of the given length, if the animator is running.
    void Advance(float deltaSeconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct LayerRuntime
    {
        int m_state = 0;
        double m_seconds = 0.0;
        /// The state has just started: events at its start time are still due.
        bool m_fresh = true;
        int m_next = -1;
        double m_nextSeconds = 0.0;
        bool m_nextFresh = false;
        float m_transitionElapsed = 0.0f;
        float m_transitionDuration = 0.0f;
        int m_pendingState = -1;
        float m_pendingNormalizedTime = 0.0f;
    };
    struct SlotRuntime
    {
        Ref<Handled> m_target;
        bool m_written = false;
        /// A missing target is reported once.
        bool m_reported = false;
        float m_default[kMaxPropertyChannels] = {};
        float m_last[kMaxPropertyChannels] = {};
    };
    struct DueEvent
    {
        const AnimationClip* m_clip;
        size_t m_index;
    };

    bool AcceptsWrites(const char* what) const;
    int ParameterIndex(int32_t id, const char* what) const;
    void WriteParameter(int32_t id, ParameterType type, float value, const char* what);
    void ResetState();
    void Bind();
    void Step(float deltaSeconds);
    void StepLayer(int layerIndex, float deltaSeconds);
    bool ConditionsHold(const StateTransition& transition) const;
    bool ExitTimeReached(const StateTransition& transition, const AnimatorState& state, double before,
                         double after) const;
    const StateTransition* ChooseTransition(const AnimatorLayer& layer, const LayerRuntime& runtime,
                                            double before) const;
    void StartTransition(int layerIndex, const StateTransition& transition);
    void AdvanceState(const AnimatorState& state, double& seconds, bool& fresh, float deltaSeconds);
    void WritePose();
    void FireEvents();

    std::shared_ptr<const AnimatorController> _controller;
    bool _keepStateOnDisable = false;
    AnimatorUpdateMode _updateMode = AnimatorUpdateMode::Normal;

    std::vector<float> _parameters;
    std::vector<LayerRuntime> _layers;
    std::vector<SlotRuntime> _slots;
    /// The animated objects are looked up again at the next update (after enabling, a new controller).
    bool _needsBind = true;
    bool _registered = false;
    /// Changes whenever the state is reset, so an event that resets it stops the rest of the update.
    uint64_t _resetSerial = 0;
    std::vector<DueEvent> _dueEvents;
    std::vector<float> _pose;
    std::vector<float> _sourcePose;
    std::vector<float> _destinationPose;
    std::vector<uint8_t> _touched;
};

} // namespace engine
