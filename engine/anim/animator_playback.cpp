// The state machine part of the animator: time, transitions, triggers and due events.
#include "engine/anim/animator.h"

#include "engine/core/scene_object.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Events of the clip whose times lie in the clip-local span; the start is included only when asked.
template <class Add>
void EventsBetween(const AnimationClip& clip, double from, double to, bool includeFrom, Add add)
{
    for (size_t i = 0; i < clip.m_events.size(); ++i)
    {
        const double t = clip.m_events[i].m_timeSeconds;
        // The end is inclusive and the start normally is not, so back-to-back spans share no
        // event: one at 0.5 s belongs to the span 0.4 to 0.5 and not to 0.5 to 0.6.
        if ((includeFrom ? t >= from : t > from) && t <= to)
        {
            add(i);
        }
    }
}

} // namespace

// Advances all layers first, then writes the pose, then sends the events, so receivers see the
// objects already posed for this update.
void Animator::Step(float deltaSeconds)
{
    if (_needsBind)
    {
        Bind();
    }
    // WritePose calls property setters, which can run other components' code. If that resets the
    // animator, the serial differs and the events collected before the reset are not sent.
    const uint64_t serial = _resetSerial;
    _dueEvents.clear();
    for (int i = 0; i < LayerCount(); ++i)
    {
        StepLayer(i, deltaSeconds);
    }
    WritePose();
    if (serial == _resetSerial)
    {
        FireEvents();
    }
}

void Animator::StepLayer(int layerIndex, float deltaSeconds)
{
    const AnimatorLayer& layer = _controller->m_layers[layerIndex];
    LayerRuntime& runtime = _layers[layerIndex];
    // A pending state is applied before time advances and drops any blend in progress. Its start
    // is a fraction of the state's length: 0.5 in a 2 s state is 1 s.
    if (runtime.m_pendingState >= 0)
    {
        runtime.m_state = runtime.m_pendingState;
        runtime.m_seconds = runtime.m_pendingNormalizedTime * layer.m_states[runtime.m_state].LengthSeconds();
        runtime.m_fresh = true;
        runtime.m_next = -1;
        runtime.m_pendingState = -1;
    }
    // Kept for ChooseTransition, which needs the time on both sides of this step to see whether an
    // exit time was passed.
    const double before = runtime.m_seconds;
    AdvanceState(layer.m_states[runtime.m_state], runtime.m_seconds, runtime.m_fresh, deltaSeconds);
    if (runtime.m_next >= 0)
    {
        AdvanceState(layer.m_states[runtime.m_next], runtime.m_nextSeconds, runtime.m_nextFresh,
                     deltaSeconds);
        runtime.m_transitionElapsed += deltaSeconds;
        // The destination takes over with the time it has already played, so its motion does not
        // jump when the blend ends.
        if (runtime.m_transitionElapsed >= runtime.m_transitionDuration)
        {
            runtime.m_state = runtime.m_next;
            runtime.m_seconds = runtime.m_nextSeconds;
            runtime.m_fresh = runtime.m_nextFresh;
            runtime.m_next = -1;
        }
        // A layer in transition looks for no other one, not even in the step that completes the
        // blend.
        return;
    }
    if (const StateTransition* transition = ChooseTransition(layer, runtime, before))
    {
        StartTransition(layerIndex, *transition);
    }
}

// Moves the state's time on and queues the clip events it passed. The time is neither wrapped nor
// clamped here: loops are worked out from the growing total, and exit times above 1 depend on it.
void Animator::AdvanceState(const AnimatorState& state, double& seconds, bool& fresh, float deltaSeconds)
{
    const double from = seconds;
    const double to = from + static_cast<double>(deltaSeconds) * state.m_speed;
    const bool includeFrom = fresh;
    seconds = to;
    fresh = false;
    // A step that covers no time still matters for a fresh state, whose events at exactly the
    // start time have not been queued yet.
    if (!state.m_clip || state.m_clip->m_events.empty() || (to == from && !includeFrom))
    {
        return;
    }
    const AnimationClip& clip = *state.m_clip;
    const double length = clip.m_lengthSeconds;
    auto add = [&](size_t index) { _dueEvents.push_back(DueEvent{&clip, index}); };
    if (!state.m_loop)
    {
        // Once a clip that does not loop has run past its end, it yields no more events.
        if (from <= length)
        {
            EventsBetween(clip, from, std::min(to, length), includeFrom, add);
        }
        return;
    }
    // An event fires at most once per update: an update longer than a loop fires each event once.
    if (to - from >= length)
    {
        EventsBetween(clip, 0.0, length, true, add);
        return;
    }
    // With a length of 2 s, a step from 3.8 to 4.3 goes from loop 1 to loop 2, giving a start of
    // 1.8 and an end of 0.3. The events after 1.8 up to 2 are queued first, then those from 0 to
    // 0.3.
    const double loopsBefore = std::floor(from / length);
    const double loopsAfter = std::floor(to / length);
    const double startInLoop = from - loopsBefore * length;
    const double endInLoop = to - loopsAfter * length;
    if (loopsBefore == loopsAfter)
    {
        EventsBetween(clip, startInLoop, endInLoop, includeFrom, add);
        return;
    }
    EventsBetween(clip, startInLoop, length, includeFrom, add);
    EventsBetween(clip, 0.0, endInLoop, true, add);
}

// All conditions must hold, and an empty list holds.
bool Animator::ConditionsHold(const StateTransition& transition) const
{
    for (const TransitionCondition& condition : transition.m_conditions)
    {
        const float value = _parameters[condition.m_parameter];
        bool holds = false;
        switch (condition.m_mode)
        {
        case ConditionMode::If:
            holds = value != 0.0f;
            break;
        case ConditionMode::IfNot:
            holds = value == 0.0f;
            break;
        case ConditionMode::Greater:
            holds = value > condition.m_threshold;
            break;
        case ConditionMode::Less:
            holds = value < condition.m_threshold;
            break;
        case ConditionMode::Equals:
            holds = value == condition.m_threshold;
            break;
        case ConditionMode::NotEqual:
            holds = value != condition.m_threshold;
            break;
        }
        if (!holds)
        {
            return false;
        }
    }
    return true;
}

bool Animator::ExitTimeReached(const StateTransition& transition, const AnimatorState& state, double before,
                               double after) const
{
    const double length = state.LengthSeconds();
    const double exit = transition.m_exitTime;
    // With a length of 2 s and an exit of 0.75, a step from 1.4 to 1.6 s gives floor(-0.05) = -1
    // and floor(0.05) = 0, so the exit is passed in this step alone until the next loop.
    if (state.m_loop && exit < 1.0)
    {
        // A looping state offers an exit below 1 once per loop, as the time passes it.
        return std::floor(before / length - exit) < std::floor(after / length - exit);
    }
    // From 1 upwards, or without looping, the exit stays open once reached, so the transition can
    // still wait for its conditions.
    return after / length >= exit;
}

// Transitions from any state come before the state's own, and list order decides within each
// group, because the first that may fire is taken.
const StateTransition* Animator::ChooseTransition(const AnimatorLayer& layer, const LayerRuntime& runtime,
                                                  double before) const
{
    const AnimatorState& state = layer.m_states[runtime.m_state];
    for (const StateTransition& transition : layer.m_anyStateTransitions)
    {
        if (transition.m_destination == runtime.m_state && !transition.m_canTransitionToSelf)
        {
            continue;
        }
        if ((!transition.m_hasExitTime || ExitTimeReached(transition, state, before, runtime.m_seconds)) &&
            ConditionsHold(transition))
        {
            return &transition;
        }
    }
    for (const StateTransition& transition : state.m_transitions)
    {
        if ((!transition.m_hasExitTime || ExitTimeReached(transition, state, before, runtime.m_seconds)) &&
            ConditionsHold(transition))
        {
            return &transition;
        }
    }
    return nullptr;
}

void Animator::StartTransition(int layerIndex, const StateTransition& transition)
{
    // Firing uses up the triggers it tested. Parameters are shared by the layers, which step in
    // order, so a trigger used by layer 0 is already unset when layer 1 looks at it in the same
    // update.
    for (const TransitionCondition& condition : transition.m_conditions)
    {
        if (_controller->m_parameters[condition.m_parameter].m_type == ParameterType::Trigger)
        {
            _parameters[condition.m_parameter] = 0.0f;
        }
    }
    LayerRuntime& runtime = _layers[layerIndex];
    const AnimatorState& destination = _controller->m_layers[layerIndex].m_states[transition.m_destination];
    const double start = transition.m_offset * destination.LengthSeconds();
    // Zero-length steps collect the destination's events at its start time in this same update.
    if (transition.m_durationSeconds <= 0.0f)
    {
        runtime.m_state = transition.m_destination;
        runtime.m_seconds = start;
        runtime.m_fresh = true;
        AdvanceState(destination, runtime.m_seconds, runtime.m_fresh, 0.0f);
        return;
    }
    runtime.m_next = transition.m_destination;
    runtime.m_nextSeconds = start;
    runtime.m_nextFresh = true;
    runtime.m_transitionElapsed = 0.0f;
    runtime.m_transitionDuration = transition.m_durationSeconds;
    AdvanceState(destination, runtime.m_nextSeconds, runtime.m_nextFresh, 0.0f);
}

void Animator::FireEvents()
{
    if (_dueEvents.empty())
    {
        return;
    }
    // A receiver may deactivate the object or change the controller: keep the clips alive, and stop
    // once the animator is reset or no longer runs.
    const std::shared_ptr<const AnimatorController> keepAlive = _controller;
    // The queue is moved to a local list, so a receiver that causes another step cannot change the
    // list being walked.
    std::vector<DueEvent> due;
    due.swap(_dueEvents);
    const uint64_t serial = _resetSerial;
    for (const DueEvent& event : due)
    {
        if (serial != _resetSerial || !IsEnabled() || !GetObject().ActiveInHierarchy())
        {
            break;
        }
        const ClipEvent& clipEvent = event.m_clip->m_events[event.m_index];
        SendMessage(GetObject(), clipEvent.m_method, clipEvent.m_argument);
    }
    // Hands the emptied buffer back so its capacity is reused, unless new events were queued
    // meanwhile.
    if (_dueEvents.empty())
    {
        due.clear();
        _dueEvents.swap(due);
    }
}

} // namespace engine
