// The repeat of a held direction, as on a keyboard: one step when the direction is first held, then,
// after a delay, one step every interval while it stays held. A new direction steps at once. Fed
// real time, so it runs while the game's time is stopped (pause and victory panels).
#pragma once

#include "engine/ui/focus_picking.h"

#include <optional>

namespace engine {

struct NavRepeatSettings
{
    /// Seconds a direction is held before it repeats.
    float m_delay = 0.40f;
    /// Seconds between repeats after that.
    float m_interval = 0.12f;
};

class NavRepeat
{
public:
    explicit NavRepeat(const NavRepeatSettings& settings = {}) : _settings(settings) {}

    /// The direction held this frame (none when released); returns the step to take this frame.
    std::optional<NavDirection> Update(std::optional<NavDirection> held, float deltaSeconds);
    void Reset() { _held.reset(); }

private:
    NavRepeatSettings _settings;
    std::optional<NavDirection> _held;
    /// Seconds until the next repeat.
    float _untilNext = 0.0f;
};

} // namespace engine
