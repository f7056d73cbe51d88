/*
 * Turns the raw 32-bit output of one seeded generator into integers, floats, directions and
 * rotations. The methods share one sequence, so adding or dropping a draw shifts later results for
 * the same seed.
 */
#include "engine/core/random.h"

#include <cmath>
#include <utility>

namespace engine {

int Random::Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive)
    {
        return minInclusive;
    }
    // Widened first, since the full int range would overflow int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift keeps the mapping ours and free of modulo bias for small spans.
    const uint64_t pick = (static_cast<uint64_t>(NextBits()) * span) >> 32;
    // For Range(1, 7) the span is 6; raw bits of 2^31 pick 3 and give 4.
    return static_cast<int>(minInclusive + static_cast<int64_t>(pick));
}

float Random::Value()
{
    return static_cast<float>(NextBits()) / 4294967295.0f;
}

float Random::Range(float a, float b)
{
    if (b < a)
    {
        std::swap(a, b);
    }
    return a + (b - a) * Value();
}

Vector3 Random::OnUnitSphere()
{
    const float z = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, 2.0f * 3.14159265358979f);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return Vector3(r * std::cos(angle), r * std::sin(angle), z);
}

Vector3 Random::InsideUnitSphere()
{
    // Volume grows with the cube of the radius; without the cube root, points would crowd the
    // centre.
    return OnUnitSphere() * std::cbrt(Value());
}

Quaternion Random::Rotation()
{
    // Shoemake's method: uniform over the rotation group.
    const float u1 = Value();
    const float u2 = Range(0.0f, 2.0f * 3.14159265358979f);
    const float u3 = Range(0.0f, 2.0f * 3.14159265358979f);
    const float a = std::sqrt(1.0f - u1);
    const float b = std::sqrt(u1);
    return Quaternion(b * std::cos(u3), a * std::sin(u2), a * std::cos(u2), b * std::sin(u3));
}

} // namespace engine
