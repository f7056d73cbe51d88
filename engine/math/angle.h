// Helpers for angles in degrees that take the short way round the circle. Their results are not
// wrapped into 0..360 (LerpAngle(350, 10, 0.5) is 360): callers feed them straight into Euler
// construction, which accepts any angle.
#pragma once

namespace engine {

/// Shortest signed difference from current to target, in (-180, 180].
float DeltaAngle(float currentDeg, float targetDeg);
/// Interpolates the short way, t clamped to [0, 1].
float LerpAngle(float aDeg, float bDeg, float t);
/// Steps the short way by at most maxDeltaDeg; returns targetDeg as given once within reach.
float MoveTowardsAngle(float currentDeg, float targetDeg, float maxDeltaDeg);

} // namespace engine
