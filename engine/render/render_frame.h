// What the render service hands its back end each frame: per camera, the culled and sorted draw
// items, the sun with its shadow matrix, the sky, particles and flat items, then the UI overlay.
// Internal to engine/render (back ends and the service); the vectors keep their memory between frames.
#pragma once

#include "engine/math/math_types.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/post_process_volume.h"

#include <string>
#include <vector>

namespace engine {

class ParticleSystem;
class Texture;

struct DrawItem
{
    const Mesh* m_mesh = nullptr;
    const Material* m_material = nullptr;
    uint32_t m_subMesh = 0;
    bool m_receiveShadows = true;
    Matrix4 m_model{1.0f};
    /// Squared distance from the camera (transparent items are drawn far to near).
    float m_distance = 0.0f;
};

struct SunFrame
{
    bool m_present = false;
    Vector3 m_direction{0.0f, -1.0f, 0.0f};
    /// Display colour times intensity.
    Color m_color{1.0f};
    bool m_shadows = false;
    bool m_soft = true;
    float m_shadowStrength = 0.85f;
    Matrix4 m_shadowViewProjection{1.0f};
    /// World units per shadow-map texel (for the bias).
    float m_texelSize = 0.01f;
};

struct CameraFrame
{
    Matrix4 m_view{1.0f};
    Matrix4 m_projection{1.0f};
    Vector3 m_position{0.0f};
    int m_x = 0;
    int m_y = 0;
    int m_width = 1;
    int m_height = 1;
    CameraClear m_clear = CameraClear::Sky;
    Color m_background{0.0f};
    CameraVeil m_veil;
    SunFrame m_sun;
    std::vector<DrawItem> m_opaque;
    std::vector<DrawItem> m_transparent;
    std::vector<DrawItem> m_shadowCasters;
    std::vector<const ParticleSystem*> m_particles;
    /// Sprites and 3D text, each group with its own model matrix.
    DrawList2D m_flat;
};

struct FrameData
{
    int m_width = 1;
    int m_height = 1;
    /// Only the first m_cameraCount entries are in use this frame.
    std::vector<CameraFrame> m_cameras;
    size_t m_cameraCount = 0;
    const Material* m_sky = nullptr;
    Color m_ambientSky{0.5f};
    Color m_ambientEquator{0.5f};
    Color m_ambientGround{0.5f};
    const Texture* m_environment = nullptr;
    float m_environmentIntensity = 1.0f;
    int m_msaaSamples = 4;
    int m_shadowMapSize = 1024;
    /// The scene buffer's size as a fraction of the window's (the overlay is always full size).
    float m_renderScale = 1.0f;
    const DrawList2D* m_overlay = nullptr;
    /// The look the composite gives the scene (not the overlay); nullptr skips the pass.
    const PostProcessProfile* m_postProcess = nullptr;
};

class RenderBackend
{
public:
    virtual ~RenderBackend() = default;
    virtual void Draw(const FrameData& frame) = 0;
    /// The last drawn frame, RGBA rows from the bottom up; false when nothing is drawn.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
    /// Waits until everything drawn so far is done (timing).
    virtual void Finish() {}
    /// What draws: the OpenGL renderer's name ("" headless).
    virtual std::string RendererName() const { return ""; }
};

/// Draws nothing and makes no OpenGL call.
std::unique_ptr<RenderBackend> MakeHeadlessBackend();
/// Needs a current OpenGL 3.3 core context; nullptr with the reason in *error otherwise.
std::unique_ptr<RenderBackend> MakeOpenGlBackend(std::string* error);

} // namespace engine
