// Critically damped spring towards a target, the engine's smooth damp. The caller keeps the
// velocity between calls (one per smoothed quantity) and passes the frame time: every argument is
// required, so a frame time cannot slip into the speed limit's place. Times are seconds, maxSpeed is
// units per second (kNoSpeedLimit for none); smoothTime is raised to at least 0.0001.
// The angle version takes the short way and does not wrap its result into 0..360.
#pragma once

#include "engine/math/math_types.h"

#include <limits>

namespace engine {

inline constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();

/// A deltaTime of 0 (a paused game) returns current and leaves velocity unchanged, where the plain
/// formula would turn the velocity into NaN (0 / 0) when current equals target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
/// SmoothDamp towards current + DeltaAngle(current, target), all in degrees.
float SmoothDampAngle(float currentDeg, float targetDeg, float& velocity, float smoothTime, float maxSpeed,
                      float deltaTime);
/// maxSpeed limits the length of the step's change, not each component.
Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity, float smoothTime,
                   float maxSpeed, float deltaTime);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float maxSpeed, float deltaTime);

} // namespace engine
