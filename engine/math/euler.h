// Euler angles in the engine's order: z about world z first, then x, then y
// (Euler(x, y, z) = Qy(y) * Qx(x) * Qz(z)). Read-back gives each angle in about 0..360
// (the band [-0.0057, 359.9943] degrees); angles are not wrapped before conversion.
#pragma once

#include "engine/math/math_types.h"

namespace engine {

/// Rotation from Euler angles in degrees.
Quaternion Euler(const Vector3& anglesDeg);
inline Quaternion Euler(float xDeg, float yDeg, float zDeg)
{
    return Euler(Vector3(xDeg, yDeg, zDeg));
}

/// Euler angles in degrees of a rotation, each in [-0.0057, 359.9943].
Vector3 EulerAngles(const Quaternion& rotation);

/// Rotation of angleDeg degrees about axis (normalized first).
Quaternion AngleAxis(float angleDeg, const Vector3& axis);

} // namespace engine
