// FlyWing: a wing's flapping, a smooth swing between 0 and its amplitude about one axis.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/math/math_types.h"

namespace engine {
class Transform;
}

namespace Gribo {

class FlyWing final : public engine::Behaviour
{
public:
    enum class Axis : int32_t
    {
        X = 0,
        Y = 1,
        Z = 2,
    };
    /// Both set the wing's local rotation; kept for the scenes that name one.
    enum class Space : int32_t
    {
        Local = 0,
        Global = 1,
    };

    /// What the scene sets up.
    struct Settings
    {
        engine::Ref<engine::Transform> m_tr;
        Axis m_axis = Axis::Z;
        Space m_space = Space::Local;
        /// Flaps per second, as a ping-pong rate.
        float m_speed = 12.0f;
        /// Amplitude, degrees.
        float m_angleY = 50.0f;
    };

    FlyWing() = default;
    explicit FlyWing(const Settings& settings) : _settings(settings) {}
    FlyWing(const FlyWing& other) : Behaviour(other), _settings(other._settings) {}

    float p_currentAngle() const { return _currentAngle; }

protected:
    void Update() override;

private:
    Settings _settings;
    float _currentAngle = 0.0f;
    engine::Vector3 _rotationEuler{0.0f};
};

} // namespace Gribo
