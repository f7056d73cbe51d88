// CameraFitScreen: the camera's authored field of view is the horizontal angle wanted; on creation
// it becomes the vertical angle that shows that width on this screen, so every phone sees the
// same width of the level. A later change of screen size is not followed.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class Camera;
}

namespace Gribo {

class CameraFitScreen final : public engine::Behaviour
{
public:
    /// What the scene sets up.
    struct Settings
    {
        /// Its field of view, as authored, is the horizontal angle in degrees.
        engine::Ref<engine::Camera> m_camera;
        /// Multiplies the half-angle result; 2 makes the conversion exact.
        float m_ratio = 2.0f;
    };

    CameraFitScreen() = default;
    explicit CameraFitScreen(const Settings& settings) : _camera(settings.m_camera), _ratio(settings.m_ratio)
    {}
    CameraFitScreen(const CameraFitScreen& other)
        : Behaviour(other), _camera(other._camera), _ratio(other._ratio)
    {}

    /// The authored horizontal angle, degrees; read on creation.
    float p_horizontalFov() const { return _horizontalFov; }

protected:
    void Awake() override;

private:
    engine::Ref<engine::Camera> _camera;
    float _horizontalFov = 0.0f;
    float _ratio = 2.0f;
};

} // namespace Gribo
