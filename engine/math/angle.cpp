/*
 * Reduces the difference of two angles to the short way round; interpolation and stepping add that
 * difference to the start angle.
 */
#include "engine/math/angle.h"

#include "engine/math/scalar.h"

namespace engine {

float DeltaAngle(float currentDeg, float targetDeg)
{
    float delta = Repeat(targetDeg - currentDeg, 360.0f);
    // From 10 to 350 the wrapped difference of 340 becomes -20; exactly 180 stays positive.
    if (delta > 180.0f)
    {
        delta -= 360.0f;
    }
    return delta;
}

float LerpAngle(float aDeg, float bDeg, float t)
{
    return aDeg + DeltaAngle(aDeg, bDeg) * Clamp01(t);
}

float MoveTowardsAngle(float currentDeg, float targetDeg, float maxDeltaDeg)
{
    const float delta = DeltaAngle(currentDeg, targetDeg);
    if (-maxDeltaDeg < delta && delta < maxDeltaDeg)
    {
        return targetDeg;
    }
    return MoveTowards(currentDeg, currentDeg + delta, maxDeltaDeg);
}

} // namespace engine
