// A clip: keyframed curves that animate properties of the animator's object or of its children
// (addressed by a name path such as "Panel/Title", "" for the object itself), and events that call
// a behaviour method by name at chosen times. Clips are shared, immutable assets; each animator
// samples them at its own times.
#pragma once

#include "engine/anim/property_binding.h"
#include "engine/core/method_registry.h"
#include "engine/math/curve.h"

#include <string>
#include <vector>

namespace engine {

struct ClipTrack
{
    /// Child path relative to the animator's object; empty for the object itself.
    std::string m_path;
    const PropertyBinding* m_binding = nullptr;
    /// One curve per channel of the binding.
    std::vector<AnimationCurve> m_channels;
};

struct ClipEvent
{
    /// Seconds from the start of the clip, 0..length.
    float m_timeSeconds = 0.0f;
    std::string m_method;
    MethodArgument m_argument;
};

struct AnimationClip
{
    std::string m_name;
    /// Seconds, above 0 (a clip whose keys and events all sit at 0 lasts one second).
    float m_lengthSeconds = 1.0f;
    std::vector<ClipTrack> m_tracks;
    /// Sorted by time.
    std::vector<ClipEvent> m_events;
};

} // namespace engine
