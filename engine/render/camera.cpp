/*
 * Maps points between world, viewport and pixel space and builds the matrices that go with them.
 * The pixel size comes from the platform service and the viewport rectangle, feeds the aspect
 * ratio, and through it both the projection and the inverse mapping. Screen conversions go through
 * viewport space, so the perspective arithmetic sits in one place per direction. Enabling and
 * disabling a camera enters it in and removes it from the render service, whose list Main searches
 * first.
 */
#include "engine/render/camera.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/platform_service.h"
#include "engine/render/render_service.h"

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>

namespace engine {
namespace {

constexpr int kDefaultWidth = 540;
constexpr int kDefaultHeight = 960;

} // namespace

void Camera::SetFieldOfView(float degrees)
{
    _fieldOfView = std::clamp(degrees, 1.0f, 179.0f);
}

void Camera::SetClipPlanes(float nearDistance, float farDistance)
{
    // Near is settled first because far is then held at least 0.001 beyond it; equal distances
    // would make the projection divide by zero.
    _near = std::max(1e-3f, nearDistance);
    _far = std::max(_near + 1e-3f, farDistance);
}

int Camera::PixelWidth() const
{
    const auto* platform = GetEngine().GetService<PlatformService>();
    const int screen = platform != nullptr ? platform->ScreenWidth() : kDefaultWidth;
    // Adding 0.5 rounds to the nearest pixel: half of 541 is 270.5 and becomes 271. The floor of 1
    // keeps Aspect and the screen conversions from dividing by zero.
    return std::max(1, static_cast<int>(static_cast<float>(screen) * m_viewport.m_width + 0.5f));
}

int Camera::PixelHeight() const
{
    const auto* platform = GetEngine().GetService<PlatformService>();
    const int screen = platform != nullptr ? platform->ScreenHeight() : kDefaultHeight;
    return std::max(1, static_cast<int>(static_cast<float>(screen) * m_viewport.m_height + 0.5f));
}

float Camera::Aspect() const
{
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

Matrix4 Camera::ViewMatrix() const
{
    const Transform& t = GetTransform();
    // Only position and rotation enter, so scale on the transform does not change the view.
    const Matrix4 world = glm::translate(Matrix4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(world);
}

Matrix4 Camera::ProjectionMatrix() const
{
    return glm::perspectiveLH_NO(_fieldOfView * kDegToRad, Aspect(), _near, _far);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const
{
    const Vector4 view = ViewMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = ProjectionMatrix() * view;
    // Behind the camera w is negative: x and y come out mirrored, as callers expect.
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    // The returned z is the view-space distance, not clip depth, which is what
    // ViewportToWorldPoint needs to undo the mapping.
    return Vector3((clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const
{
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const
{
    // Half the view's height at distance 1. With 60 degrees this is about 0.577, so viewport y = 1
    // at z = 10 lies about 5.77 above the camera's axis.
    const float tanHalf = std::tan(_fieldOfView * kDegToRad * 0.5f);
    const Vector3 local((viewport.x * 2.0f - 1.0f) * tanHalf * Aspect() * viewport.z,
                        (viewport.y * 2.0f - 1.0f) * tanHalf * viewport.z, viewport.z);
    return GetTransform().Position() + GetTransform().Rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const
{
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const
{
    return Vector3(screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight()),
                   screen.z);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const
{
    return Vector3(viewport.x * static_cast<float>(PixelWidth()),
                   viewport.y * static_cast<float>(PixelHeight()), viewport.z);
}

CameraRay Camera::ViewportPointToRay(const Vector3& viewport) const
{
    const Vector3 origin = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, _near));
    // One unit deeper than the origin through the same viewport point; the difference of the two
    // gives the direction, whatever the far plane is.
    const Vector3 far = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, 1.0f + _near));
    return CameraRay{origin, glm::normalize(far - origin)};
}

CameraRay Camera::ScreenPointToRay(const Vector3& screen) const
{
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

Camera* Camera::Main(Engine& engine)
{
    if (auto* service = engine.GetService<RenderService>())
    {
        for (Camera* camera : service->Cameras())
        {
            if (camera->GetObject().CompareTag(kMainCameraTag))
            {
                return camera;
            }
        }
        // With a render service its list is final: no tagged camera there means nullptr, without a
        // search of the scenes.
        return nullptr;
    }
    for (const auto& scene : engine.Scenes())
    {
        for (Camera* camera : scene->FindObjectsOfType<Camera>())
        {
            // Registration happens in OnEnable, but this path reads the scenes directly and so has
            // to test for enabled cameras itself.
            if (camera->IsActiveAndEnabled() && camera->GetObject().CompareTag(kMainCameraTag))
            {
                return camera;
            }
        }
    }
    return nullptr;
}

void Camera::OnEnable()
{
    if (auto* service = GetEngine().GetService<RenderService>())
    {
        service->Register(*this);
    }
}

void Camera::OnDisable()
{
    if (auto* service = GetEngine().GetService<RenderService>())
    {
        service->Unregister(*this);
    }
}

} // namespace engine
