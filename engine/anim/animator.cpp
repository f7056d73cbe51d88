/*
 * Checks and stores what callers ask of an animator, and reports where it stands. Parameter writes
 * and Play only change stored values; Update and Advance then hand the time to Step, which acts on
 * them. _parameters and _layers run parallel to the controller's own lists, so one index serves
 * both, and both are empty without a controller. ResetState rebuilds them whenever the controller
 * changes or the animator is disabled without keeping its state.
 */
#include "engine/anim/animator.h"

#include "engine/anim/animation_service.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/state_writer.h"

#include <cmath>

namespace engine {
namespace {

bool TypeIs(const AnimatorController& controller, int index, ParameterType type, const char* what,
            const std::string& objectName)
{
    if (controller.m_parameters[index].m_type == type)
    {
        return true;
    }
    LogWarning("anim", objectName, "%s ignored: parameter %s of controller %s has another type", what,
               controller.m_parameters[index].m_name.c_str(), controller.m_name.c_str());
    return false;
}

// Normalized time is seconds divided by length: 3 seconds in a 2 second state gives 1.5, one pass
// done and half of the next.
AnimatorStateInfo InfoOf(const AnimatorState& state, double seconds)
{
    AnimatorStateInfo info;
    info.m_shortNameHash = state.m_nameHash;
    info.m_fullPathHash = state.m_fullPathHash;
    info.m_length = state.LengthSeconds();
    info.m_normalizedTime = static_cast<float>(seconds / info.m_length);
    info.m_speed = state.m_speed;
    info.m_loop = state.m_loop;
    return info;
}

} // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const
{
    const int32_t hash = StringToHash(name);
    return hash == m_shortNameHash || hash == m_fullPathHash;
}

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : _controller(std::move(controller))
{
    ResetState();
}

// Slots and registration are not copied: they belong to the other animator's object, and the copy
// finds its own targets when it first updates.
Animator::Animator(const Animator& other)
    : Component(other), _controller(other._controller), _keepStateOnDisable(other._keepStateOnDisable),
      _updateMode(other._updateMode)
{
    ResetState();
}

Animator::~Animator() = default;

void Animator::SetController(std::shared_ptr<const AnimatorController> controller)
{
    _controller = std::move(controller);
    // The slots were found for the old controller, so they are dropped and looked up again at the
    // next update.
    _slots.clear();
    _needsBind = true;
    ResetState();
}

void Animator::ResetState()
{
    // Raised even when there is no controller, so an update in progress notices that its state is
    // gone.
    ++_resetSerial;
    // Due events hold raw clip pointers, which must not outlast the controller that keeps the
    // clips alive.
    _dueEvents.clear();
    _parameters.clear();
    _layers.clear();
    if (!_controller)
    {
        return;
    }
    for (const ParameterDefinition& parameter : _controller->m_parameters)
    {
        _parameters.push_back(parameter.m_default);
    }
    for (const AnimatorLayer& layer : _controller->m_layers)
    {
        LayerRuntime runtime;
        // The other fields keep their defaults: time 0, events at the start still due, no
        // transition and no pending Play.
        runtime.m_state = layer.m_defaultState;
        _layers.push_back(runtime);
    }
    for (SlotRuntime& slot : _slots)
    {
        slot.m_written = false;
    }
}

// Callers rely on a true result to use _controller without checking it again.
bool Animator::AcceptsWrites(const char* what) const
{
    if (!IsEnabled() || !GetObject().ActiveInHierarchy())
    {
        LogWarning("anim", GetObject().Name(), "%s ignored: the animator is not active", what);
        return false;
    }
    if (!_controller)
    {
        LogWarning("anim", GetObject().Name(), "%s ignored: the animator has no controller", what);
        return false;
    }
    return true;
}

int Animator::ParameterIndex(int32_t id, const char* what) const
{
    const int index = _controller->FindParameter(id);
    if (index < 0)
    {
        LogWarning("anim", GetObject().Name(), "%s ignored: controller %s has no parameter with id %d", what,
                   _controller->m_name.c_str(), id);
    }
    return index;
}

// Each parameter type is stored as a float; bools and triggers are 1 or 0.
void Animator::WriteParameter(int32_t id, ParameterType type, float value, const char* what)
{
    if (!AcceptsWrites(what))
    {
        return;
    }
    const int index = ParameterIndex(id, what);
    if (index >= 0 && TypeIs(*_controller, index, type, what, GetObject().Name()))
    {
        _parameters[index] = value;
    }
}

void Animator::SetTrigger(int32_t id)
{
    WriteParameter(id, ParameterType::Trigger, 1.0f, "SetTrigger");
}

void Animator::ResetTrigger(int32_t id)
{
    WriteParameter(id, ParameterType::Trigger, 0.0f, "ResetTrigger");
}

void Animator::SetInteger(int32_t id, int value)
{
    WriteParameter(id, ParameterType::Int, static_cast<float>(value), "SetInteger");
}

void Animator::SetBool(int32_t id, bool value)
{
    WriteParameter(id, ParameterType::Bool, value ? 1.0f : 0.0f, "SetBool");
}

void Animator::SetFloat(int32_t id, float value)
{
    // NaN makes ordinary comparisons false and would stay in the parameter until the next write,
    // so it is stopped here.
    if (!std::isfinite(value))
    {
        LogWarning("anim", GetObject().Name(), "SetFloat ignored: the value is not finite");
        return;
    }
    WriteParameter(id, ParameterType::Float, value, "SetFloat");
}

// Reading works while inactive and gives no warning. The type is not checked: a float parameter of
// 2.7 reads as 2, an unknown id as 0.
int Animator::GetInteger(int32_t id) const
{
    const int index = _controller ? _controller->FindParameter(id) : -1;
    return index < 0 ? 0 : static_cast<int>(_parameters[index]);
}

bool Animator::GetBool(int32_t id) const
{
    const int index = _controller ? _controller->FindParameter(id) : -1;
    return index >= 0 && _parameters[index] != 0.0f;
}

float Animator::GetFloat(int32_t id) const
{
    const int index = _controller ? _controller->FindParameter(id) : -1;
    return index < 0 ? 0.0f : _parameters[index];
}

void Animator::Play(int32_t stateHash, int layer, float normalizedTime)
{
    if (!AcceptsWrites("Play"))
    {
        return;
    }
    // If no layer has the state, layer stays 0 and the lookup below gives the warning. Hash 0
    // skips the search and means layer 0.
    if (layer < 0)
    {
        layer = 0;
        for (int i = 0; stateHash != 0 && i < LayerCount(); ++i)
        {
            if (_controller->FindState(i, stateHash) >= 0)
            {
                layer = i;
                break;
            }
        }
    }
    // Also catches a controller without layers, where even layer 0 is out of range.
    if (layer >= LayerCount())
    {
        LogWarning("anim", GetObject().Name(), "Play ignored: controller %s has no layer %d",
                   _controller->m_name.c_str(), layer);
        return;
    }
    const int state = stateHash == 0 ? _layers[layer].m_state : _controller->FindState(layer, stateHash);
    if (state < 0)
    {
        LogWarning("anim", GetObject().Name(), "Play ignored: controller %s has no state with id %d",
                   _controller->m_name.c_str(), stateHash);
        return;
    }
    // Only noted here; a second Play on the same layer before the next update replaces the first.
    _layers[layer].m_pendingState = state;
    // kFromStart is minus infinity, so it becomes 0 here, while a finite value such as 1.25 is
    // kept as given.
    _layers[layer].m_pendingNormalizedTime = std::isfinite(normalizedTime) ? normalizedTime : 0.0f;
}

void Animator::Update(float deltaSeconds)
{
    if (AcceptsWrites("Update"))
    {
        // A negative or non-finite delta becomes 0, which still runs a step and so applies the
        // pose.
        Step(std::isfinite(deltaSeconds) && deltaSeconds > 0.0f ? deltaSeconds : 0.0f);
    }
}

// Silent where Update warns, because the service calls this every pass and an animator without a
// controller would fill the log.
void Animator::Advance(float deltaSeconds)
{
    if (_controller && IsActiveAndEnabled())
    {
        Step(deltaSeconds);
    }
}

int Animator::LayerCount() const
{
    return static_cast<int>(_layers.size());
}

bool Animator::IsInTransition(int layer) const
{
    return layer >= 0 && layer < LayerCount() && _layers[layer].m_next >= 0;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const
{
    // Covers a missing controller too: _layers is then empty, so _controller is not touched.
    if (layer < 0 || layer >= LayerCount())
    {
        return {};
    }
    const LayerRuntime& runtime = _layers[layer];
    return InfoOf(_controller->m_layers[layer].m_states[runtime.m_state], runtime.m_seconds);
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) const
{
    if (!IsInTransition(layer))
    {
        return GetCurrentStateInfo(layer);
    }
    const LayerRuntime& runtime = _layers[layer];
    return InfoOf(_controller->m_layers[layer].m_states[runtime.m_next], runtime.m_nextSeconds);
}

void Animator::OnEnable()
{
    // Found at the first update, once whoever enabled the animator has built its children.
    _needsBind = true;
    for (SlotRuntime& slot : _slots)
    {
        slot.m_written = false;
    }
    if (auto* service = GetEngine().GetService<AnimationService>())
    {
        service->Register(*this);
        // Remembered so that OnDisable unregisters only what was really registered.
        _registered = true;
    }
    else
    {
        LogWarning("anim", GetObject().Name(), "no animation service: the animator will not run by itself");
    }
}

void Animator::OnDisable()
{
    if (_registered)
    {
        // Looked up again rather than kept as a pointer, since the service may no longer be there.
        if (auto* service = GetEngine().GetService<AnimationService>())
        {
            service->Unregister(*this);
        }
        _registered = false;
    }
    if (!_keepStateOnDisable)
    {
        ResetState();
    }
}

void Animator::DescribeState(StateWriter& out) const
{
    out.Field("controller", _controller ? std::string_view(_controller->m_name) : std::string_view());
    // Having a layer implies having a controller, so the lines below need no check of their own.
    // Only layer 0 is described.
    if (LayerCount() > 0)
    {
        out.Field("state", std::string_view(_controller->m_layers[0].m_states[_layers[0].m_state].m_name));
        out.Field("normalizedTime", GetCurrentStateInfo(0).m_normalizedTime);
        out.Field("inTransition", IsInTransition(0));
    }
}

} // namespace engine
