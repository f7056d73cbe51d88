/*
 * Converts the camera's angle from horizontal to vertical once, in Awake, using the screen's
 * height-to-width ratio.
 */
#include "game/player/camera_fit_screen.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform/platform_service.h"
#include "engine/render/camera.h"

#include <cmath>

namespace Gribo {

void CameraFitScreen::Awake()
{
    const auto* platform = GetEngine().GetService<engine::PlatformService>();
    if (!_camera || platform == nullptr)
    {
        engine::LogError("player", GetObject().Path(),
                         "CameraFitScreen needs its camera and the screen size; the view keeps its angle");
        return;
    }
    // Read before the camera's value is overwritten below, since the authored angle cannot be read
    // back from the camera afterwards.
    _horizontalFov = _camera->FieldOfView();
    const float halfRad = _horizontalFov * 0.5f * engine::kDegToRad;
    const float heightOverWidth =
        static_cast<float>(platform->ScreenHeight()) / static_cast<float>(platform->ScreenWidth());
    // For 90 degrees on a 1000 x 2000 screen, tan(45°) * 2 = 2, whose arctangent is 63.4 degrees;
    // a ratio of 2 gives about 126.9.
    _camera->SetFieldOfView(_ratio * std::atan(std::tan(halfRad) * heightOverWidth) * engine::kRadToDeg);
}

} // namespace Gribo
