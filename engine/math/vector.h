// Vector helpers with the engine's tolerances, for Vector2, Vector3 and Vector4 alike. Two vectors
// are equal when they lie within 1e-5 of each other (VectorsEqual); glm's own == is exact and is
// only for keys. Normalize turns vectors shorter than 1e-5 into zero instead of NaN.
#pragma once

#include "engine/math/math_types.h"
#include "engine/math/scalar.h"

#include <cmath>

namespace engine {

template <glm::length_t L> using FloatVector = glm::vec<L, float, glm::defaultp>;

/// |a - b| < 1e-5.
template <glm::length_t L> bool VectorsEqual(const FloatVector<L>& a, const FloatVector<L>& b)
{
    const FloatVector<L> difference = a - b;
    return glm::dot(difference, difference) < 1e-10f;
}

/// Unit vector along v, or zero when |v| <= 1e-5.
template <glm::length_t L> FloatVector<L> Normalize(const FloatVector<L>& v)
{
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : FloatVector<L>(0.0f);
}

/// Unsigned angle between the directions, 0..180 degrees; 0 when either is (nearly) zero.
template <glm::length_t L> float Angle(const FloatVector<L>& a, const FloatVector<L>& b)
{
    const float denominator = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denominator < 1e-15f)
    {
        return 0.0f;
    }
    return std::acos(Clamp(glm::dot(a, b) / denominator, -1.0f, 1.0f)) * kRadToDeg;
}

/// v shortened to maxLength when longer, else v unchanged.
template <glm::length_t L> FloatVector<L> ClampMagnitude(const FloatVector<L>& v, float maxLength)
{
    const float lengthSquared = glm::dot(v, v);
    if (lengthSquared > maxLength * maxLength)
    {
        return v / std::sqrt(lengthSquared) * maxLength;
    }
    return v;
}

/// Steps current towards target by at most maxDelta, never past it; a negative maxDelta moves away.
template <glm::length_t L>
FloatVector<L> MoveTowards(const FloatVector<L>& current, const FloatVector<L>& target, float maxDelta)
{
    const FloatVector<L> toTarget = target - current;
    const float distanceSquared = glm::dot(toTarget, toTarget);
    if (distanceSquared == 0.0f || (maxDelta >= 0.0f && distanceSquared <= maxDelta * maxDelta))
    {
        return target;
    }
    return current + toTarget / std::sqrt(distanceSquared) * maxDelta;
}

/// a + (b - a) * t, with t clamped to [0, 1].
template <glm::length_t L> FloatVector<L> Lerp(const FloatVector<L>& a, const FloatVector<L>& b, float t)
{
    return a + (b - a) * Clamp01(t);
}

template <glm::length_t L>
FloatVector<L> LerpUnclamped(const FloatVector<L>& a, const FloatVector<L>& b, float t)
{
    return a + (b - a) * t;
}

} // namespace engine
