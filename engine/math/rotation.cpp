/*
 * Compares, blends and builds rotations, largely from the dot product of two quaternions, which
 * for unit inputs is the cosine of half the angle between them. Slerp and RotateTowards work out a
 * fraction and leave the blending to SlerpUnclamped. For directions, LookRotation falls back on
 * FromToRotation when up gives no right axis, and that falls back on AngleAxis for a half turn.
 */
#include "engine/math/rotation.h"

#include "engine/math/euler.h"
#include "engine/math/scalar.h"
#include "engine/math/vector.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kSameRotationDot = 1.0f - 1e-6f;

} // namespace

bool RotationsEqual(const Quaternion& a, const Quaternion& b)
{
    return glm::dot(a, b) > kSameRotationDot;
}

float Angle(const Quaternion& a, const Quaternion& b)
{
    const float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    // The dot product is the cosine of half the angle, hence the factor 2: a dot of 0.7071 gives
    // 90 degrees.
    return d > kSameRotationDot ? 0.0f : 2.0f * std::acos(d) * kRadToDeg;
}

Quaternion Normalize(const Quaternion& q)
{
    const float length = std::sqrt(glm::dot(q, q));
    // Nothing but 0 is below the smallest positive float, so this catches zero quaternions and
    // those whose squares underflow to 0.
    if (length < std::numeric_limits<float>::denorm_min())
    {
        return IdentityRotation();
    }
    return q / length;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t)
{
    return SlerpUnclamped(a, b, Clamp01(t));
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t)
{
    float cosTheta = glm::dot(a, b);
    Quaternion target = b;
    if (cosTheta < 0.0f)
    {
        // -b is the same rotation as b, and from a it lies on the shorter arc.
        target = -b;
        cosTheta = -cosTheta;
    }
    if (cosTheta > kSameRotationDot)
    {
        // sin(theta) is close to 0 here; the straight line is as good and does not divide by it.
        return Normalize(a + (target - a) * t);
    }
    const float theta = std::acos(std::min(cosTheta, 1.0f));
    const Quaternion blended =
        (a * std::sin((1.0f - t) * theta) + target * std::sin(t * theta)) / std::sin(theta);
    return Normalize(blended);
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t)
{
    t = Clamp01(t);
    const Quaternion target = glm::dot(a, b) < 0.0f ? -b : b;
    return Normalize(a + (target - a) * t);
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDeg)
{
    const float angle = Angle(from, to);
    if (angle == 0.0f)
    {
        return to;
    }
    // With 90 degrees to go and maxDeg 30, t is 1/3; a negative maxDeg gives a negative t, which
    // SlerpUnclamped carries on away from to. The early return above also keeps this from dividing
    // by 0.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDeg / angle));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to)
{
    const Vector3 a = Normalize(from);
    const Vector3 b = Normalize(to);
    if (a == Vector3(0.0f) || b == Vector3(0.0f))
    {
        return IdentityRotation();
    }
    const float d = glm::dot(a, b);
    if (d < -kSameRotationDot)
    {
        // Opposite directions: any axis at right angles to them serves for the half turn.
        Vector3 axis = glm::cross(Vector3(1.0f, 0.0f, 0.0f), a);
        // When a lies along x the first cross product vanishes, so y is used instead.
        if (glm::dot(axis, axis) < 1e-6f)
        {
            axis = glm::cross(Vector3(0.0f, 1.0f, 0.0f), a);
        }
        return AngleAxis(180.0f, axis);
    }
    const Vector3 axis = glm::cross(a, b);
    // (1 + cos, sin * axis) points the same way as (cos half, sin half * axis), so normalizing
    // halves the angle without trigonometry. For opposite directions both parts would be 0, which
    // is why they are handled above.
    return Normalize(Quaternion(1.0f + d, axis.x, axis.y, axis.z));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up)
{
    const float forwardSquared = glm::dot(forward, forward);
    if (forwardSquared == 0.0f)
    {
        return IdentityRotation();
    }
    const Vector3 f = forward / std::sqrt(forwardSquared);
    // cross(up, f), not cross(f, up): with +z forward and +y up this makes +x the right axis.
    const Vector3 right = glm::cross(up, f);
    const float rightSquared = glm::dot(right, right);
    const float upSquared = glm::dot(up, up);
    // f is a unit vector, so comparing with upSquared tests the sine of the angle between up and f
    // whatever the length of up.
    if (upSquared == 0.0f || rightSquared <= 1e-12f * upSquared)
    {
        return FromToRotation(Vector3(0.0f, 0.0f, 1.0f), f);
    }
    const Vector3 r = right / std::sqrt(rightSquared);
    const Vector3 u = glm::cross(f, r);
    // The matrix columns are where x, y and z end up, so +z lands on f.
    return Normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

} // namespace engine
