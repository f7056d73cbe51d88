/*
 * Applies a player's tuning to raw input: it scales axes, cuts dead zones, smooths values over
 * time and reshapes accelerometer readings. InputTuning::Clamp brings the settings into the ranges
 * the free functions count on, so it has to run on changed settings before they are used.
 * TuneAcceleration reuses CutDeadZone on the sine of the tilt but applies no smoothing; that stays
 * a separate step for the caller.
 */
#include "engine/input/input_tuning.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

const Vector3 kFlat(0.0f, 0.0f, -1.0f);

/// The rotation that takes the direction of from onto to.
Quaternion RotationBetween(const Vector3& from, const Vector3& to)
{
    const Vector3 a = glm::normalize(from);
    const Vector3 b = glm::normalize(to);
    // Rounding can carry the dot product of two unit vectors just past 1, where acos gives NaN.
    const float cosine = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
    Vector3 axis = glm::cross(a, b);
    // The length of the cross product is the sine of the angle, so near 0 there is no axis to
    // normalize.
    if (glm::length(axis) < 1e-6f)
    {
        // Parallel or opposite: any axis across them.
        if (cosine > 0.0f)
        {
            return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
        }
        axis = std::fabs(a.x) < 0.9f ? glm::cross(a, Vector3(1.0f, 0.0f, 0.0f))
                                     : glm::cross(a, Vector3(0.0f, 1.0f, 0.0f));
    }
    return glm::angleAxis(std::acos(cosine), glm::normalize(axis));
}

} // namespace

InputTuning InputTuning::Defaults()
{
    InputTuning tuning;
    tuning.Source(InputSource::Keys).m_deadZone = 0.001f;
    tuning.Source(InputSource::Gamepad).m_deadZone = 0.19f;
    return tuning;
}

void InputTuning::Clamp()
{
    for (SourceTuning& source : m_sources)
    {
        source.m_sensitivity =
            std::clamp(source.m_sensitivity, SourceTuning::kMinSensitivity, SourceTuning::kMaxSensitivity);
        source.m_smoothing = std::clamp(source.m_smoothing, 0.0f, SourceTuning::kMaxSmoothing);
        source.m_deadZone = std::clamp(source.m_deadZone, 0.0f, SourceTuning::kMaxDeadZone);
    }
    m_stickOffset = glm::clamp(m_stickOffset, Vector2(-1.0f), Vector2(1.0f));
    // A neutral reading this short has no usable direction for RotationBetween to normalize.
    if (m_neutralAcceleration && glm::length(*m_neutralAcceleration) < 1e-3f)
    {
        m_neutralAcceleration.reset();
    }
}

float ScaleAxis(float value, const SourceTuning& tuning)
{
    return std::clamp(value * tuning.m_sensitivity, -1.0f, 1.0f);
}

float CutDeadZone(float value, float deadZone)
{
    if (deadZone <= 0.0f)
    {
        return value;
    }
    const float magnitude = std::fabs(value);
    if (magnitude < deadZone)
    {
        return 0.0f;
    }
    // With a dead zone of 0.19, 0.595 becomes 0.405 / 0.81 = 0.5. The upper limit set by Clamp
    // keeps the divisor at 0.1 or more.
    const float scaled = (std::min(1.0f, magnitude) - deadZone) / (1.0f - deadZone);
    return value < 0.0f ? -scaled : scaled;
}

float SmoothToward(float current, float target, float smoothing, float deltaSeconds)
{
    if (smoothing <= 0.0f)
    {
        return target;
    }
    // The exponent counts sixtieths of a second, so the result does not hang on the frame rate:
    // smoothing 0.5 over 1/30 s keeps 0.25, as two frames of 1/60 s would. A negative delta counts
    // as 0 and leaves current in place.
    const float kept = std::pow(smoothing, std::max(0.0f, deltaSeconds) * 60.0f);
    return target + (current - target) * kept;
}

Vector3 SmoothToward(const Vector3& current, const Vector3& target, float smoothing, float deltaSeconds)
{
    return Vector3(SmoothToward(current.x, target.x, smoothing, deltaSeconds),
                   SmoothToward(current.y, target.y, smoothing, deltaSeconds),
                   SmoothToward(current.z, target.z, smoothing, deltaSeconds));
}

Vector3 TuneAcceleration(const Vector3& reading, const InputTuning& tuning)
{
    const SourceTuning& sensors = tuning.Source(InputSource::Sensors);
    const float length = glm::length(reading);
    const bool plain = sensors.m_sensitivity == 1.0f && sensors.m_deadZone == 0.0f && !tuning.m_invertX &&
                       !tuning.m_invertY && !tuning.m_neutralAcceleration;
    // The second test also guards the divisions by length below.
    if (plain || length < 1e-6f)
    {
        return reading;
    }
    Vector3 turned = tuning.m_neutralAcceleration
                         ? RotationBetween(*tuning.m_neutralAcceleration, kFlat) * reading
                         : reading;
    // The tilt is the reading's part along the screen: its direction stays, its size (the sine
    // of the angle from flat) is cut, scaled and kept below a quarter turn.
    Vector2 tilt(turned.x / length, turned.y / length);
    const float sine = glm::length(tilt);
    if (sine > 1e-6f)
    {
        const float tuned = std::min(1.0f, CutDeadZone(sine, sensors.m_deadZone) * sensors.m_sensitivity);
        tilt *= tuned / sine;
    }
    tilt.x = tuning.m_invertX ? -tilt.x : tilt.x;
    tilt.y = tuning.m_invertY ? -tilt.y : tilt.y;
    // The square root loses the sign of z, so it comes from the turned reading. The rebuilt vector
    // has length 1, and scaling it by length keeps the strength of the original reading.
    const float facing = turned.z > 0.0f ? 1.0f : -1.0f;
    const float z = facing * std::sqrt(std::max(0.0f, 1.0f - glm::dot(tilt, tilt)));
    return Vector3(tilt.x, tilt.y, z) * length;
}

} // namespace engine
