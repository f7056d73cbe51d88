/*
 * Clamps, blends, wraps and rounds plain numbers without keeping any state. Clamp is the base of
 * the range rules: Clamp01 limits the blend factors with it and Repeat its wrapped result, which
 * PingPong then folds back.
 */
#include "engine/math/scalar.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

float Clamp(float v, float lo, float hi)
{
    if (v < lo)
    {
        return lo;
    }
    return v > hi ? hi : v;
}

int Clamp(int v, int lo, int hi)
{
    if (v < lo)
    {
        return lo;
    }
    return v > hi ? hi : v;
}

float Clamp01(float v)
{
    return Clamp(v, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t)
{
    return a + (b - a) * Clamp01(t);
}

float LerpUnclamped(float a, float b, float t)
{
    return a + (b - a) * t;
}

float InverseLerp(float a, float b, float v)
{
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}

float SmoothStep(float from, float to, float t)
{
    t = Clamp01(t);
    // The cubic 3t² - 2t³ has slope 0 at both ends: t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Repeat(float t, float length)
{
    // floor rounds down for negative t too, which is what wraps it upwards; the clamp catches
    // results that rounding pushes just outside the range.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length)
{
    t = Repeat(t, length * 2.0f);
    // For t = 5 and length 3, Repeat over 6 leaves 5, and 3 - |5 - 3| gives 1.
    return length - std::fabs(t - length);
}

float MoveTowards(float current, float target, float maxDelta)
{
    if (std::fabs(target - current) <= maxDelta)
    {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

float Sign(float f)
{
    return f >= 0.0f ? 1.0f : -1.0f;
}

float Round(float f)
{
    // nearbyint follows the current rounding mode, which is round-half-to-even unless changed.
    return std::nearbyint(f);
}

int RoundToInt(float f)
{
    // A float-to-int cast out of range is undefined behaviour, so saturate instead.
    const float rounded = std::nearbyint(f);
    if (std::isnan(rounded))
    {
        return 0;
    }
    // The largest int has no exact float, so the test uses the next power of two, which does.
    if (rounded >= 2147483648.0f)
    {
        return std::numeric_limits<int>::max();
    }
    if (rounded < -2147483648.0f)
    {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(rounded);
}

bool Approximately(float a, float b)
{
    // The tiny floor lets 0 match 0, since the strict comparison below would fail with a tolerance
    // of 0.
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                     std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::fabs(b - a) < tolerance;
}

} // namespace engine
