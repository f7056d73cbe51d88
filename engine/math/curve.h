// Keyframed curves: a value over time through keys, cubic Hermite between neighbouring keys using
// their tangents (slopes in value per unit of time). Before the first key and after the last the
// wrap modes decide (clamp to the end key's value by default, loop, or ping-pong); a curve with one
// key is constant and an empty curve reads 0. Keys are kept sorted by time.
#pragma once

#include <vector>

namespace engine {

struct Keyframe
{
    float m_time = 0.0f;
    float m_value = 0.0f;
    /// Slope arriving at the key; an infinite tangent on either side of a segment holds its first value.
    float m_inTangent = 0.0f;
    /// Slope leaving the key.
    float m_outTangent = 0.0f;
};

enum class WrapMode
{
    Clamp,
    Loop,
    PingPong,
};

class AnimationCurve
{
public:
    AnimationCurve() = default;
    /// Keys in any order; they are sorted by time (keys sharing a time keep their order).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// Straight line between two keys; one key when the times are equal.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    /// Flat at both ends, smooth in between; one key when the times are equal.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return _keys; }
    WrapMode PreWrapMode() const { return _preWrapMode; }
    WrapMode PostWrapMode() const { return _postWrapMode; }
    void SetPreWrapMode(WrapMode mode) { _preWrapMode = mode; }
    void SetPostWrapMode(WrapMode mode) { _postWrapMode = mode; }

private:
    std::vector<Keyframe> _keys;
    WrapMode _preWrapMode = WrapMode::Clamp;
    WrapMode _postWrapMode = WrapMode::Clamp;
};

} // namespace engine
