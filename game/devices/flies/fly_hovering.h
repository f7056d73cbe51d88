// FlyHovering: a small random drift of a transform (local position and rotation) about its rest pose.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/math/math_types.h"

namespace engine {
class Transform;
}

namespace Gribo {

class FlyHovering final : public engine::Behaviour
{
public:
    /// What the scene sets up.
    struct Settings
    {
        engine::Ref<engine::Transform> m_tr;
        /// The position's smooth time is frame time times this.
        float m_translationSpeed = 30.0f;
        /// Bound of each coordinate of the random local position.
        float m_maxDistance = 0.06f;
        /// The angles' smooth time is frame time times this.
        float m_rotationSpeed = 30.0f;
        /// Bound in degrees of each random Euler angle.
        float m_maxAngle = 12.0f;
    };

    FlyHovering() = default;
    explicit FlyHovering(const Settings& settings) : _settings(settings) {}
    FlyHovering(const FlyHovering& other) : Behaviour(other), _settings(other._settings) {}

protected:
    void Start() override;
    void Update() override;

private:
    void PickPosition();
    void PickRotation();

    Settings _settings;
    engine::Vector3 _newPosition{0.0f};
    engine::Vector3 _currentVel{0.0f};
    engine::Quaternion _newRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vector3 _currentVelocityAngles{0.0f};
};

} // namespace Gribo
