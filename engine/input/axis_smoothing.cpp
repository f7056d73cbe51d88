/*
 * Computes axis values without keeping state: the caller passes in the last smoothed value and
 * receives the next.
 */
#include "engine/input/axis_smoothing.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float StepToward(float current, float target, float maxDelta)
{
    // Lands exactly on the target instead of overshooting. At 3 units per second and 0.1 s frames,
    // 0 climbs to 0.3, 0.6, 0.9, then 1.
    if (std::fabs(target - current) <= maxDelta)
    {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

} // namespace

float SmoothKeyAxis(float current, float target, float deltaSeconds, const AxisSettings& settings)
{
    const float dt = std::max(0.0f, deltaSeconds);
    if (target == 0.0f)
    {
        return StepToward(current, 0.0f, settings.m_gravity * dt);
    }
    if (settings.m_snap && current * target < 0.0f)
    {
        current = 0.0f;
    }
    return StepToward(current, target, settings.m_sensitivity * dt);
}

float ReportedKeyAxis(float smoothed, const AxisSettings& settings)
{
    return std::fabs(smoothed) < settings.m_deadZone ? 0.0f : smoothed;
}

float StickAxis(float deflection, const AxisSettings& settings)
{
    const float magnitude = std::min(1.0f, std::fabs(deflection));
    if (magnitude < settings.m_stickDeadZone)
    {
        return 0.0f;
    }
    // Starts from 0 at the edge, so there is no jump: with a dead zone of 0.2, 0.6 gives 0.4 / 0.8
    // = 0.5.
    const float scaled = (magnitude - settings.m_stickDeadZone) / (1.0f - settings.m_stickDeadZone);
    return deflection < 0.0f ? -scaled : scaled;
}

float Strongest(float a, float b)
{
    return std::fabs(b) > std::fabs(a) ? b : a;
}

} // namespace engine
