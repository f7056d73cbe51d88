#include "engine/ui/nav_repeat.h"

#include <algorithm>

namespace engine {

std::optional<NavDirection> NavRepeat::Update(std::optional<NavDirection> held, float deltaSeconds)
{
    if (!held)
    {
        _held.reset();
        return std::nullopt;
    }
    if (_held != held)
    {
        _held = held;
        _untilNext = _settings.m_delay;
        return held;
    }
    _untilNext -= std::max(deltaSeconds, 0.0f);
    if (_untilNext > 0.0f)
    {
        return std::nullopt;
    }
    const float interval = std::max(_settings.m_interval, 0.01f);
    _untilNext += interval;
    // A long frame (a hitch, a load) gives one step, not a burst of them in the frames after it.
    if (_untilNext <= 0.0f)
    {
        _untilNext = interval;
    }
    return held;
}

} // namespace engine
