/*
 * Evaluates curves through keyframes, joined by cubic Hermite segments. The constructor sorts the
 * keys by time and Evaluate relies on that order: it brings a time outside the keys back by the
 * wrap mode of that side, answers the ends directly and finds the enclosing pair by binary search.
 */
#include "engine/math/curve.h"

#include "engine/math/scalar.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

float WrapTime(WrapMode mode, float time, float start, float length)
{
    // A curve with one key has length 0 and nothing to repeat, so it falls through to the clamp.
    if (mode == WrapMode::Loop && length > 0.0f)
    {
        return start + Repeat(time - start, length);
    }
    if (mode == WrapMode::PingPong && length > 0.0f)
    {
        return start + PingPong(time - start, length);
    }
    return Clamp(time, start, start + length);
}

// Requires a.m_time <= time < b.m_time.
float Hermite(const Keyframe& a, const Keyframe& b, float time)
{
    const float duration = b.m_time - a.m_time;
    const float slopeA = a.m_outTangent * duration;
    const float slopeB = b.m_inTangent * duration;
    // An infinite tangent makes a step: the value of a holds until the next key is reached.
    if (!std::isfinite(slopeA) || !std::isfinite(slopeB))
    {
        return a.m_value;
    }
    const float s = (time - a.m_time) / duration;
    const float s2 = s * s;
    const float s3 = s2 * s;
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * a.m_value + (s3 - 2.0f * s2 + s) * slopeA +
           (-2.0f * s3 + 3.0f * s2) * b.m_value + (s3 - s2) * slopeB;
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys))
{
    // The sort is stable, so keys at the same time keep their given order. Such a pair makes a
    // jump: the curve runs up to the first and goes on from the last.
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.m_time < b.m_time; });
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    // Equal times would divide by zero below; the single key keeps valueStart and drops valueEnd.
    if (timeStart == timeEnd)
    {
        return AnimationCurve({{timeStart, valueStart}});
    }
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    if (timeStart == timeEnd)
    {
        return AnimationCurve({{timeStart, valueStart}});
    }
    return AnimationCurve({{timeStart, valueStart}, {timeEnd, valueEnd}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value)
{
    return AnimationCurve({{timeStart, value}, {timeEnd, value}});
}

float AnimationCurve::Evaluate(float time) const
{
    if (_keys.empty())
    {
        return 0.0f;
    }
    const Keyframe& first = _keys.front();
    const Keyframe& last = _keys.back();
    const float length = last.m_time - first.m_time;
    if (time < first.m_time)
    {
        time = WrapTime(_preWrapMode, time, first.m_time, length);
    }
    else if (time > last.m_time)
    {
        time = WrapTime(_postWrapMode, time, first.m_time, length);
    }
    // Written as negations so that a NaN time reads the first key instead of searching.
    if (!(time > first.m_time))
    {
        return first.m_value;
    }
    if (!(time < last.m_time))
    {
        return last.m_value;
    }
    // The time now lies strictly between the first and last key, so next is neither begin nor end,
    // and both it and its predecessor exist.
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.m_time; });
    return Hermite(*(next - 1), *next, time);
}

} // namespace engine
