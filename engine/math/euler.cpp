/*
 * Converts between angles in degrees and quaternions. Going in, one rotation per axis is built
 * from half angles and the product joins them; coming back, the angles are read out of the
 * rotation matrix of that same product. The two directions therefore depend on one multiplication
 * order, and changing it in one means new matrix formulas in the other.
 */
#include "engine/math/euler.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Quaternion AxisRotation(float angleRad, const Vector3& unitAxis)
{
    const float half = angleRad * 0.5f;
    const float s = std::sin(half);
    return Quaternion(std::cos(half), unitAxis.x * s, unitAxis.y * s, unitAxis.z * s);
}

// The engine's "make positive" step: keeps a tiny negative band so that -0.001 stays -0.001.
float MakePositive(float angleDeg)
{
    constexpr float kBand = 0.0001f * kRadToDeg;
    if (angleDeg < -kBand)
    {
        // One added turn is enough for EulerAngles, whose asin and atan2 results lie within
        // -180..180: -90 becomes 270.
        return angleDeg + 360.0f;
    }
    if (angleDeg > 360.0f - kBand)
    {
        return angleDeg - 360.0f;
    }
    return angleDeg;
}

} // namespace

Quaternion Euler(const Vector3& anglesDeg)
{
    const Quaternion qx = AxisRotation(anglesDeg.x * kDegToRad, Vector3(1, 0, 0));
    const Quaternion qy = AxisRotation(anglesDeg.y * kDegToRad, Vector3(0, 1, 0));
    const Quaternion qz = AxisRotation(anglesDeg.z * kDegToRad, Vector3(0, 0, 1));
    return qy * qx * qz;
}

Vector3 EulerAngles(const Quaternion& rotation)
{
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // glm matrices are column-major: m[c][r]; the formulas use M[row][col].
    auto at = [&m](int row, int col) { return m[col][row]; };
    // Rounding can push the entry just past 1, where asin would give NaN.
    float x = std::asin(std::clamp(-at(1, 2), -1.0f, 1.0f));
    float y = 0.0f;
    float z = 0.0f;
    if (std::fabs(at(1, 2)) < 1.0f - 1e-6f)
    {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    }
    else
    {
        // At x = 90 or -90 the y and z turns share one axis, so z stays 0 and y takes the combined
        // turn: x = 90, y = 50, z = 20 reads back as y = 30.
        y = std::atan2(-at(2, 0), at(0, 0));
    }
    return Vector3(MakePositive(x * kRadToDeg), MakePositive(y * kRadToDeg), MakePositive(z * kRadToDeg));
}

Quaternion AngleAxis(float angleDeg, const Vector3& axis)
{
    const float length = glm::length(axis);
    if (length < 1e-12f)
    {
        return IdentityRotation();
    }
    return AxisRotation(angleDeg * kDegToRad, axis / length);
}

} // namespace engine
