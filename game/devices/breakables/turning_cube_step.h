// TurningCubeStep: a step that waits, then flips half a turn about its local forward (z) axis,
// easing towards the flipped rotation, and waits again, forever.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/math/math_types.h"

namespace Gribo {

class TurningCubeStep final : public engine::Behaviour
{
public:
    enum class State
    {
        Idle = 0,
        Turning = 1,
    };

    struct Settings
    {
        /// The step's transform; null = the behaviour's own.
        engine::Ref<engine::Transform> m_tr;
        /// Seconds between flips.
        float m_timeToWait = 2.0f;
        /// Interpolation rate of the flip, per second.
        float m_rotationSpeed = 5.0f;
    };

    TurningCubeStep() = default;
    explicit TurningCubeStep(const Settings& settings) : _settings(settings) {}
    TurningCubeStep(const TurningCubeStep& other) = default;

    State p_state() const { return _state; }

protected:
    void Awake() override;
    void Update() override;

private:
    Settings _settings;
    float _timer = 0.0f;
    State _state = State::Idle;
    engine::Quaternion _nextRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace Gribo
