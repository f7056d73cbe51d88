// How the player likes each input source to feel: a sensitivity (a scale), a smoothing and a dead
// zone per source, inverted tilt axes, and a calibration (the stick's rest offset, the device's
// neutral orientation). The defaults are the input as it always was: with them every reading
// passes through unchanged, to the bit, so scripted and replayed runs stay the same.
#pragma once

#include "engine/math/math_types.h"

#include <array>
#include <cstddef>
#include <optional>

namespace engine {

enum class InputSource
{
    Keys,
    Mouse,
    Gamepad,
    Sensors,
    Count,
};
inline constexpr size_t kInputSourceCount = static_cast<size_t>(InputSource::Count);

struct SourceTuning
{
    static constexpr float kMinSensitivity = 0.25f;
    static constexpr float kMaxSensitivity = 3.0f;
    static constexpr float kMaxSmoothing = 0.95f;
    static constexpr float kMaxDeadZone = 0.9f;

    /// Scale of the source's reading (of the tilt angle for the sensors).
    float m_sensitivity = 1.0f;
    /// 0: none; toward 1 the value follows ever more slowly (the share of the old value kept per
    /// 1/60 s).
    float m_smoothing = 0.0f;
    /// Readings smaller than this read as 0, larger ones are rescaled to still reach 1 (the
    /// magnitude of the tilt, the sine of its angle, for the sensors).
    float m_deadZone = 0.0f;

    bool operator==(const SourceTuning&) const = default;
};

struct InputTuning
{
    /// Every source's defaults: the key axes' dead zone and the stick's are today's.
    static InputTuning Defaults();

    std::array<SourceTuning, kInputSourceCount> m_sources{};
    /// Negates the Horizontal axis and the sensors' sideways tilt.
    bool m_invertX = false;
    /// Negates the Vertical axis and the sensors' forward tilt.
    bool m_invertY = false;
    /// The stick's reading at rest, taken away before its dead zone.
    Vector2 m_stickOffset{0.0f};
    /// The accelerometer's reading of the way the player holds the device as level.
    std::optional<Vector3> m_neutralAcceleration;

    SourceTuning& Source(InputSource source) { return m_sources[static_cast<size_t>(source)]; }
    const SourceTuning& Source(InputSource source) const { return m_sources[static_cast<size_t>(source)]; }
    /// Every value brought into its range (sensitivity, smoothing, dead zone, a stick offset of at
    /// most 1 a side, a neutral reading that is not zero).
    void Clamp();

    bool operator==(const InputTuning&) const = default;
};

/// Scale, clamp to -1..1, in that order; exact for the defaults.
float ScaleAxis(float value, const SourceTuning& tuning);
/// A reading cut by a dead zone and rescaled to reach 1 again (none for a dead zone of 0).
float CutDeadZone(float value, float deadZone);
/// One frame of exponential smoothing toward target; target itself when smoothing is 0.
float SmoothToward(float current, float target, float smoothing, float deltaSeconds);
Vector3 SmoothToward(const Vector3& current, const Vector3& target, float smoothing, float deltaSeconds);
/// An accelerometer reading as the tuning sees it: turned so that the neutral reading is flat,
/// its tilt cut by the dead zone, scaled by the sensitivity and inverted. The reading itself when
/// the sensors' tuning is the default one.
Vector3 TuneAcceleration(const Vector3& reading, const InputTuning& tuning);

} // namespace engine
