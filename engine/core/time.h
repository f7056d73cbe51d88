// Game time and real time of one engine. Game time is scaled and capped; physics runs in fixed
// steps of game time (0.02 s), so with a time scale of 0 no step runs while real time goes on.
// A change of the time scale is first seen by the next frame's delta time.
#pragma once

#include <cstdint>

namespace engine {

class Time
{
public:
    static constexpr float kDefaultFixedDeltaTime = 0.02f;
    static constexpr float kDefaultMaximumDeltaTime = 1.0f / 3.0f;

    /// Scaled, capped frame time in seconds; the fixed step inside the physics phase; 0 when paused.
    float DeltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    /// Real frame time in seconds, not scaled and not capped.
    float UnscaledDeltaTime() const { return _inFixedStep ? _fixedDeltaTime : _unscaledDeltaTime; }
    float FixedDeltaTime() const { return _fixedDeltaTime; }
    float MaximumDeltaTime() const { return _maximumDeltaTime; }
    float TimeScale() const { return _timeScale; }
    /// Takes effect from the next frame on. Negative values count as 0.
    void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }

    /// Game seconds since start (scaled); inside the physics phase, the time of the current step.
    double GameTime() const { return _inFixedStep ? _fixedTime : _gameTime; }
    double FixedTime() const { return _fixedTime; }
    /// Real seconds since start, advanced by the frame's real time.
    double UnscaledTime() const { return _unscaledTime; }
    double RealtimeSinceStartup() const { return _unscaledTime; }
    int64_t FrameCount() const { return _frameCount; }
    bool InFixedStep() const { return _inFixedStep; }

private:
    friend class Engine;

    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    float _fixedDeltaTime = kDefaultFixedDeltaTime;
    float _maximumDeltaTime = kDefaultMaximumDeltaTime;
    float _timeScale = 1.0f;
    float _effectiveTimeScale = 1.0f;
    double _gameTime = 0.0;
    double _fixedTime = 0.0;
    double _unscaledTime = 0.0;
    int64_t _frameCount = 0;
    bool _inFixedStep = false;
};

} // namespace engine
