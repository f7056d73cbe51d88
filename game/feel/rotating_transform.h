// RotatingTransform: spins a transform about one axis at a constant rate in game time (it stops
// while the game is paused). The axis is chosen on creation, in the world or the object's own space.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/math/math_types.h"

namespace engine {
class Transform;
}

namespace Gribo {

class RotatingTransform final : public engine::Behaviour
{
public:
    enum class Axis
    {
        X = 0,
        Y = 1,
        Z = 2,
    };
    enum class Space
    {
        World = 0,
        Self = 1,
    };

    struct Settings
    {
        /// Degrees per second.
        float m_speed = 90.0f;
        engine::Ref<engine::Transform> m_objectTransform;
        Space m_space = Space::Self;
        Axis m_axis = Axis::Y;
    };

    RotatingTransform() = default;
    explicit RotatingTransform(const Settings& settings)
        : _speed(settings.m_speed), _objectTransform(settings.m_objectTransform), _space(settings.m_space),
          _axis(settings.m_axis)
    {}
    RotatingTransform(const RotatingTransform& other) = default;

protected:
    void Awake() override;
    void Update() override;

private:
    float _speed = 90.0f;
    engine::Ref<engine::Transform> _objectTransform;
    Space _space = Space::Self;
    Axis _axis = Axis::Y;
    engine::Vector3 _usedAxis{0.0f, 1.0f, 0.0f};
};

} // namespace Gribo
