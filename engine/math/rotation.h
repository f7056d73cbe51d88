// Rotation helpers with the engine's rules, angles in degrees. RotationsEqual is sign-sensitive:
// q and -q turn things the same way yet compare unequal, while Angle(q, -q) is 0. Compare rotations
// that may come from different sources with Angle(a, b) < threshold, not with RotationsEqual.
// Interpolations take the short way and return unit quaternions.
#pragma once

#include "engine/math/math_types.h"

namespace engine {

/// dot(a, b) > 1 - 1e-6 (no absolute value, so q and -q are unequal; NaN is unequal to all).
bool RotationsEqual(const Quaternion& a, const Quaternion& b);
/// Angle between the rotations, 0..180 degrees; 0 below about 0.16 degrees and for q against -q.
float Angle(const Quaternion& a, const Quaternion& b);
/// q / |q|, or identity when |q| is zero.
Quaternion Normalize(const Quaternion& q);

/// Spherical interpolation the short way, t clamped to [0, 1].
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
/// Spherical interpolation the short way; t outside [0, 1] carries on past the ends.
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
/// Component-wise interpolation the short way, t clamped to [0, 1], then normalized.
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
/// Turns from towards to by at most maxDeg (negative turns away); returns to once it is reached.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDeg);

/// Shortest-arc rotation that turns direction from onto direction to; identity if either is zero.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
/// Rotation whose forward (+z) is along forward and whose up is as close to up as possible.
/// A zero forward gives identity, silently (this layer has no log); a forward along up, or a zero
/// up, gives the from-to rotation of +z onto forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0.0f, 1.0f, 0.0f));

} // namespace engine
