// Perspective cameras. A camera looks along its transform's +z with +y up; the field of view is
// the vertical one in degrees, the horizontal one follows from the aspect ratio of the screen, so
// a wider window widens the view and never stretches it. Screen points are pixels with the origin
// at the lower left; viewport points are the same normalised to 0..1; z is the distance in front.
#pragma once

#include "engine/core/component.h"
#include "engine/math/math_types.h"
#include "engine/render/material.h"
#include "engine/render/rect.h"

namespace engine {

/// A half line from a camera into the world; direction has unit length.
struct CameraRay
{
    Vector3 m_origin{0.0f};
    Vector3 m_direction{0.0f, 0.0f, 1.0f};

    Vector3 GetPoint(float distance) const { return m_origin + m_direction * distance; }
};

enum class CameraClear
{
    /// The scene's sky.
    Sky,
    SolidColor,
    /// Keeps what earlier cameras drew, clears depth only.
    DepthOnly,
};

/// A pane of tinted glass between the camera and everything it sees (a level's glass lid): the
/// horizontal rectangle at height m_height, m_center +- m_halfSize in x and z, over which the
/// picture is blended toward m_color by its alpha, sprites and particles included. It costs the
/// composite a few operations a pixel instead of a pass of blended pixels.
struct CameraVeil
{
    bool m_enabled = false;
    /// Display colour; alpha is how much of it covers the picture.
    Color m_color{1.0f, 1.0f, 1.0f, 0.05f};
    float m_height = 0.0f;
    /// x and z of the pane's centre.
    Vector2 m_center{0.0f};
    Vector2 m_halfSize{1.0f};
};

class Camera : public Component
{
public:
    /// The tag that makes a camera the main one.
    static constexpr const char* kMainCameraTag = "MainCamera";

    float FieldOfView() const { return _fieldOfView; }
    /// Vertical, degrees, clamped to 1..179.
    void SetFieldOfView(float degrees);
    float NearClip() const { return _near; }
    float FarClip() const { return _far; }
    void SetClipPlanes(float nearDistance, float farDistance);

    CameraClear m_clear = CameraClear::Sky;
    Color m_backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    /// Cameras draw in increasing depth order.
    int m_depth = 0;
    /// Part of the screen the camera draws into, normalised.
    Rect m_viewport{0.0f, 0.0f, 1.0f, 1.0f};
    CameraVeil m_veil;

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    /// x, y in pixels; z the distance in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    CameraRay ScreenPointToRay(const Vector3& screen) const;
    CameraRay ViewportPointToRay(const Vector3& viewport) const;

    /// The first enabled camera tagged "MainCamera", else nullptr.
    static Camera* Main(Engine& engine);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
};

} // namespace engine
