/*
 * Moves a value towards a target with a damped spring, advancing both the position and the
 * caller's velocity by one time step. MakeSpring derives the constants from the smoothing time;
 * the scalar and the vector path then run the same steps: limit the distance, integrate, and snap
 * to the target if the step passed it. The angle version first moves its target next to the
 * current angle and then uses the scalar path.
 */
#include "engine/math/smooth_damp.h"

#include "engine/math/angle.h"
#include "engine/math/scalar.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Spring
{
    float m_smoothTime;
    float m_omega;
    float m_decay; // a cheap approximation of exp(-omega * deltaTime)
};

Spring MakeSpring(float smoothTime, float deltaTime)
{
    // The lower bound keeps the division below from blowing up when smoothTime is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // With smoothTime 0.2 and deltaTime 0.02, omega is 10 and x is 0.2, giving a decay of about
    // 0.819, as exp(-0.2) does. At deltaTime 0 it is exactly 1.
    return {smoothTime, omega, 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x)};
}

template <glm::length_t L>
glm::vec<L, float> SmoothDampVector(const glm::vec<L, float>& current, glm::vec<L, float> target,
                                    glm::vec<L, float>& velocity, float smoothTime, float maxSpeed,
                                    float deltaTime)
{
    using V = glm::vec<L, float>;
    const Spring spring = MakeSpring(smoothTime, deltaTime);
    const V originalTarget = target;
    V change = current - target;
    // The speed limit works by capping the distance the spring feels: maxSpeed 10 with smoothTime
    // 0.3 pulls as if the target were at most 3 units away.
    const float maxChange = maxSpeed * spring.m_smoothTime;
    const float changeSquared = glm::dot(change, change);
    // An infinite limit never passes this test, and neither does a zero change, so the division by
    // the length stays defined.
    if (changeSquared > maxChange * maxChange)
    {
        change = change / std::sqrt(changeSquared) * maxChange;
    }
    target = current - change;
    const V temp = (velocity + spring.m_omega * change) * deltaTime;
    // temp has to be computed from the old velocity before this line replaces it, because the
    // position step below uses the same temp.
    velocity = (velocity - spring.m_omega * temp) * spring.m_decay;
    V result = target + (change + temp) * spring.m_decay;
    // Never overshoot: at dt = 0 the result is current and this dot product is not positive.
    if (glm::dot(originalTarget - current, result - originalTarget) > 0.0f)
    {
        result = originalTarget;
        // The difference is zero after the snap, so the velocity ends at zero and the next call
        // starts from rest.
        velocity = (result - originalTarget) / deltaTime;
    }
    return result;
}

} // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime)
{
    if (deltaTime == 0.0f)
    {
        return current;
    }
    const Spring spring = MakeSpring(smoothTime, deltaTime);
    const float originalTarget = target;
    const float maxChange = maxSpeed * spring.m_smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    // The target is moved to match the limited change; the real one stays in originalTarget for
    // the overshoot test.
    target = current - change;
    const float temp = (velocity + spring.m_omega * change) * deltaTime;
    velocity = (velocity - spring.m_omega * temp) * spring.m_decay;
    float result = target + (change + temp) * spring.m_decay;
    // Never overshoot. This also fires when current == target (both sides false).
    if ((originalTarget - current > 0.0f) == (result > originalTarget))
    {
        result = originalTarget;
        velocity = (result - originalTarget) / deltaTime;
    }
    return result;
}

float SmoothDampAngle(float currentDeg, float targetDeg, float& velocity, float smoothTime, float maxSpeed,
                      float deltaTime)
{
    // From 350 to 10 degrees the target becomes 370, so the value climbs by 20 instead of falling
    // by 340 and may end above 360.
    return SmoothDamp(currentDeg, currentDeg + DeltaAngle(currentDeg, targetDeg), velocity, smoothTime,
                      maxSpeed, deltaTime);
}

Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity, float smoothTime,
                   float maxSpeed, float deltaTime)
{
    return SmoothDampVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float maxSpeed, float deltaTime)
{
    return SmoothDampVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

} // namespace engine
