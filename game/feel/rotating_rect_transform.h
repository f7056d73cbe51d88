// RotatingRectTransform: spins a UI rectangle about one of its own axes in real time, so it keeps
// turning while the game is paused.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/math/math_types.h"

namespace engine {
class RectTransform;
}

namespace Gribo {

class RotatingRectTransform final : public engine::Behaviour
{
public:
    enum class Direction
    {
        Clockwise = -1,
        AntiClockwise = 1,
    };
    enum class Axis
    {
        Forward = 0,
        Right = 1,
        Up = 2,
    };

    struct Settings
    {
        engine::Ref<engine::RectTransform> m_rectTr;
        /// Degrees per second.
        float m_speed = 90.0f;
        Direction m_direction = Direction::Clockwise;
        Axis m_axis = Axis::Forward;
    };

    RotatingRectTransform() = default;
    explicit RotatingRectTransform(const Settings& settings)
        : _rectTr(settings.m_rectTr), _speed(settings.m_speed), _direction(settings.m_direction),
          _axis(settings.m_axis)
    {}
    RotatingRectTransform(const RotatingRectTransform& other) = default;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::RectTransform> _rectTr;
    float _speed = 90.0f;
    Direction _direction = Direction::Clockwise;
    int _directionInt = -1;
    Axis _axis = Axis::Forward;
    engine::Vector3 _usedAxis{0.0f, 0.0f, 1.0f};
};

} // namespace Gribo
