// The game controllers plugged in, through SDL's game controller API (SDL stays in gamepads.cpp).
// Controllers come and go at any time: the platform turns SDL's device events into PlatformEvents
// and the input service forwards them here. Without SDL's controller subsystem (headless runs)
// there are simply no gamepads.
#pragma once

#include "engine/math/math_types.h"

#include <memory>

namespace engine {

struct GamepadState
{
    /// -1..1, x to the right, y up.
    Vector2 m_leftStick{0.0f};
    bool m_buttonA = false;
    bool m_buttonB = false;
    bool m_buttonX = false;
    bool m_buttonY = false;
    bool m_leftShoulder = false;
    bool m_rightShoulder = false;
    bool m_buttonStart = false;
    bool m_dpadUp = false;
    bool m_dpadDown = false;
    bool m_dpadLeft = false;
    bool m_dpadRight = false;

    bool operator==(const GamepadState&) const = default;
};

/// Every button of a and b together, and the more deflected stick.
GamepadState Combined(const GamepadState& a, const GamepadState& b);

class Gamepads
{
public:
    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    /// SDL device index of a controller that was plugged in.
    void Added(int deviceIndex);
    /// SDL instance id of a controller that was unplugged.
    void Removed(int instanceId);
    int Count() const;
    /// All controllers together: the most deflected stick, any pressed button.
    GamepadState Read() const;

private:
    struct Native;
    std::unique_ptr<Native> _native;
};

} // namespace engine
