// How a named axis turns keys and sticks into a value: keys ramp the value toward -1, 0 or +1 at
// a fixed rate (sensitivity while pressed, gravity when released, with a jump to 0 when the
// opposite key is pressed), sticks are cut by a dead zone and rescaled. The axis reports whichever
// source is deflected most.
#pragma once

namespace engine {

struct AxisSettings
{
    /// Units per second toward the pressed direction.
    float m_sensitivity = 3.0f;
    /// Units per second back to 0 once released.
    float m_gravity = 3.0f;
    /// Smaller key-driven values read as 0.
    float m_deadZone = 0.001f;
    /// Pressing the opposite direction jumps to 0 first.
    bool m_snap = true;
    /// Stick deflections below this read as 0; above it they are rescaled to reach 1.
    float m_stickDeadZone = 0.19f;
};

/// One frame of a key-driven axis: target is -1, 0 or +1; returns the new smoothed value.
float SmoothKeyAxis(float current, float target, float deltaSeconds, const AxisSettings& settings);
/// The value reported for a smoothed key axis (the dead zone applied).
float ReportedKeyAxis(float smoothed, const AxisSettings& settings);
/// A stick deflection in -1..1 after the dead zone.
float StickAxis(float deflection, const AxisSettings& settings);
/// Of two readings the one of greater magnitude (the first on a tie).
float Strongest(float a, float b);

} // namespace engine
