// The pose part of the animator: finding the animated objects and writing the sampled, blended values.
#include "engine/anim/animator.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {
namespace {

// "Panel/Title": a child named Panel, then its child named Title; "" is the object itself.
SceneObject* FindByPath(SceneObject& root, std::string_view path)
{
    // Each pass takes one name off the path. Among children of the same name the first is
    // followed, and a missing one ends the search with nullptr.
    SceneObject* at = &root;
    while (!path.empty() && at != nullptr)
    {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        SceneObject* child = nullptr;
        for (Transform* candidate : at->GetTransform().Children())
        {
            if (candidate->GetObject().Name() == name)
            {
                child = &candidate->GetObject();
                break;
            }
        }
        at = child;
    }
    return at;
}

// Overwrites only the slots the state's clip animates and marks them in touched. The other values
// stay as the caller filled them.
void SampleState(const AnimatorState& state, double seconds, std::vector<float>& values,
                 std::vector<uint8_t>& touched)
{
    if (!state.m_clip)
    {
        return;
    }
    const AnimationClip& clip = *state.m_clip;
    assert(state.m_trackSlots.size() == clip.m_tracks.size());
    // A looping time is wrapped, so 5 s in a 2 s clip samples 5 - 2 * 2 = 1 s. Otherwise the last
    // pose is held after the end.
    const double length = clip.m_lengthSeconds;
    const double clipTime =
        state.m_loop ? seconds - std::floor(seconds / length) * length : std::min(seconds, length);
    for (size_t t = 0; t < clip.m_tracks.size(); ++t)
    {
        const ClipTrack& track = clip.m_tracks[t];
        const size_t slot = static_cast<size_t>(state.m_trackSlots[t]);
        for (size_t c = 0; c < track.m_channels.size(); ++c)
        {
            values[slot * kMaxPropertyChannels + c] =
                track.m_channels[c].Evaluate(static_cast<float>(clipTime));
        }
        touched[slot] = 1;
    }
}

} // namespace

// Connects each slot to the object it animates. Without a controller the flag stays set, so a
// later step tries again.
void Animator::Bind()
{
    if (!_controller)
    {
        return;
    }
    _needsBind = false;
    _slots.resize(_controller->m_slots.size());
    for (size_t i = 0; i < _slots.size(); ++i)
    {
        SlotRuntime& slot = _slots[i];
        const PropertySlot& definition = _controller->m_slots[i];
        // A slot already bound keeps its target and default. Reading the default again would pick
        // up an animated value instead of the original one.
        if (slot.m_target)
        {
            continue;
        }
        SceneObject* object = FindByPath(GetObject(), definition.m_path);
        Handled* target = object != nullptr ? definition.m_binding->m_find(*object) : nullptr;
        if (target == nullptr)
        {
            // A missing target is logged once per slot, even if binding is repeated.
            if (!slot.m_reported)
            {
                slot.m_reported = true;
                LogWarning("anim", GetObject().Name(),
                           "controller %s animates %s.%s of \"%s\", which is not there",
                           _controller->m_name.c_str(), definition.m_binding->m_component.c_str(),
                           definition.m_binding->m_property.c_str(), definition.m_path.c_str());
            }
            continue;
        }
        // The value found at binding is the one written wherever no playing state animates it.
        slot.m_target = Ref<Handled>(target);
        definition.m_binding->m_get(*target, slot.m_default);
        // Makes the next WritePose call the setter even for a discrete value that has not changed.
        slot.m_written = false;
    }
}

void Animator::WritePose()
{
    const size_t slotCount = _slots.size();
    const size_t valueCount = slotCount * kMaxPropertyChannels;
    if (slotCount == 0)
    {
        return;
    }
    _pose.resize(valueCount);
    for (size_t i = 0; i < slotCount; ++i)
    {
        // The pose is rebuilt from the defaults on every call, so a property returns to its
        // default when no state animates it any longer.
        std::copy(_slots[i].m_default, _slots[i].m_default + kMaxPropertyChannels,
                  _pose.begin() + static_cast<std::ptrdiff_t>(i * kMaxPropertyChannels));
    }
    // Each layer blends its source and destination states over what the layers below left (the
    // defaults for the first), then covers that by its weight.
    for (int l = 0; l < LayerCount(); ++l)
    {
        const AnimatorLayer& layer = _controller->m_layers[l];
        const LayerRuntime& runtime = _layers[l];
        const float layerWeight = l == 0 ? 1.0f : layer.m_weight;
        _touched.assign(slotCount, 0);
        _sourcePose = _pose;
        SampleState(layer.m_states[runtime.m_state], runtime.m_seconds, _sourcePose, _touched);
        float blend = 0.0f;
        if (runtime.m_next >= 0)
        {
            _destinationPose = _pose;
            // Both states mark the same touched list. A slot that only one of them animates blends
            // with the value from the layers below on the other side.
            SampleState(layer.m_states[runtime.m_next], runtime.m_nextSeconds, _destinationPose, _touched);
            // The duration is above zero here, since StartTransition switches at once for any
            // other and leaves m_next unset.
            blend = std::min(1.0f, runtime.m_transitionElapsed / runtime.m_transitionDuration);
        }
        for (size_t i = 0; i < valueCount; ++i)
        {
            if (_touched[i / kMaxPropertyChannels] == 0)
            {
                continue;
            }
            float value = _sourcePose[i];
            if (runtime.m_next >= 0)
            {
                value += (_destinationPose[i] - value) * blend;
            }
            // With 0 below, a source of 10, a destination of 20 and a blend of 0.5, the value is
            // 15. A layer weight of 0.4 then leaves 0 + 15 * 0.4 = 6.
            _pose[i] += (value - _pose[i]) * layerWeight;
        }
    }
    for (size_t i = 0; i < slotCount; ++i)
    {
        SlotRuntime& slot = _slots[i];
        Handled* target = slot.m_target.Get();
        if (target == nullptr)
        {
            continue;
        }
        const PropertyBinding& binding = *_controller->m_slots[i].m_binding;
        float* values = _pose.data() + i * kMaxPropertyChannels;
        if (binding.m_kind == PropertyKind::Discrete)
        {
            // Discrete values are blended as numbers and then cut at one half: going from 1 to 0,
            // a blend of 0.4 gives 0.6 and still writes 1, while 0.6 gives 0.4 and writes 0.
            values[0] = values[0] >= 0.5f ? 1.0f : 0.0f;
            // The setter of a discrete property runs only on a change or after binding, while
            // continuous ones are written on every call.
            if (slot.m_written && slot.m_last[0] == values[0])
            {
                continue;
            }
        }
        std::copy(values, values + kMaxPropertyChannels, slot.m_last);
        slot.m_written = true;
        // A setter may run other components' hooks (an activated child): hand it a copy.
        float written[kMaxPropertyChannels];
        std::copy(values, values + kMaxPropertyChannels, written);
        binding.m_set(*target, written);
    }
}

} // namespace engine
