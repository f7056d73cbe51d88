// The render service draws every frame: each enabled camera (in depth order) sees the culled mesh
// renderers, sprites, 3D text and particles of every loaded scene, lit by the sun and the sky;
// then the UI overlay that the UI layer filled in. Headless runs use a back end that makes no
// OpenGL call at all, while culling, visibility and particle simulation still run. Components find
// the service with GetEngine().GetService<RenderService>() and register while enabled.
#pragma once

#include "engine/core/engine_service.h"
#include "engine/platform/platform_service.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/font.h"
#include "engine/render/post_process_volume.h"
#include "engine/render/render_frame.h"
#include "engine/render/render_quality.h"
#include "engine/render/render_settings.h"
#include "engine/render/text_layout.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class ReflectionProbe;
class Renderer;
class SpriteRenderer;
class TextLabel3D;

struct RenderStats
{
    int m_cameras = 0;
    int m_visibleRenderers = 0;
    int m_culledRenderers = 0;
    int m_particles = 0;
};

class RenderService final : public EngineService
{
public:
    /// Headless: no OpenGL; otherwise the OpenGL context must be current. nullptr with the reason
    /// in *error when the OpenGL back end cannot start.
    static std::unique_ptr<RenderService> Create(RunMode mode, std::string* error);
    explicit RenderService(std::unique_ptr<RenderBackend> backend, bool hasGraphics);
    ~RenderService() override;

    bool HasGraphics() const { return _hasGraphics; }
    RenderSettings& Settings() { return _settings; }
    /// What the machine can afford; lowers what the scenes' settings and lights ask for.
    QualityLevel Quality() const { return _qualityLevel; }
    void SetQuality(QualityLevel level);
    /// Follows AutomaticQuality(); true until a level is set.
    void SetAutomaticQuality();
    bool QualityIsAutomatic() const { return _qualityAutomatic; }
    /// The level AutoQuality picks for this renderer and the cores this process may use.
    QualityLevel AutomaticQuality() const;
    std::string RendererName() const { return _backend->RendererName(); }
    /// Ambient light and the sky reflection follow the sky material again.
    void RefreshEnvironmentLighting();
    FontLibrary& Fonts() { return _fonts; }
    /// Filled by the UI layer before rendering; emptied at the end of every frame.
    DrawList2D& Overlay() { return _overlay; }

    /// Enabled cameras, in registration order.
    const std::vector<Camera*>& Cameras() const { return _cameras; }
    /// The frame number of the last culling (Renderer::IsVisible compares with it).
    int64_t CulledFrame() const { return _culledFrame; }
    const RenderStats& Stats() const { return _stats; }
    /// The last drawn frame as RGBA rows from the bottom up; false headless.
    bool CaptureFrame(std::vector<uint8_t>& rgba, int& width, int& height);
    /// Frees every GPU resource while the context is still current and draws nothing from then on;
    /// call it before the window (and its OpenGL context) goes away.
    void ReleaseGraphics();
    /// The volumes' blended look in the last drawn frame; nullptr when the pass was skipped.
    const PostProcessProfile* PostProcess() const { return _frame.m_postProcess; }
    /// Off: frames are culled (Renderer::IsVisible holds) but not drawn, and the last drawn one stays.
    void SetDrawing(bool drawing) { _drawing = drawing; }
    /// Waits for the GPU to finish the frames drawn so far (benchmarks).
    void Finish() { _backend->Finish(); }

    void Register(Camera& camera);
    void Unregister(Camera& camera);
    void Register(Renderer& renderer);
    void Unregister(Renderer& renderer);
    void Register(Light& light);
    void Unregister(Light& light);
    void Register(ReflectionProbe& probe);
    void Unregister(ReflectionProbe& probe);
    void Register(PostProcessVolume& volume);
    void Unregister(PostProcessVolume& volume);

    void OnAnimate(Engine& engine) override;
    void OnRender(Engine& engine) override;
    void OnFrameEnd(Engine& engine) override;

private:
    void BuildCamera(const Camera& camera, bool cullOnly, CameraFrame& out);
    /// Marks what the camera sees; with drawLists also fills its draw lists.
    void CollectMeshes(const Frustum& frustum, bool drawLists, CameraFrame& out);
    void CollectFlat(const Frustum& frustum, bool drawLists, CameraFrame& out);
    void FitShadow(const Camera& camera, const Light& sun, CameraFrame& out);
    const Light* Sun() const;

    std::unique_ptr<RenderBackend> _backend;
    bool _hasGraphics;
    bool _drawing = true;
    RenderSettings _settings;
    QualityLevel _qualityLevel = QualityLevel::High;
    bool _qualityAutomatic = false;
    RenderQuality _quality;
    TexturePtr _skyEnvironment;
    FontLibrary _fonts;
    DrawList2D _overlay;
    FrameData _frame;
    RenderStats _stats;
    int64_t _culledFrame = 0;

    std::vector<Camera*> _cameras;
    std::vector<const Camera*> _sortedCameras;
    std::vector<MeshRenderer*> _meshRenderers;
    std::vector<ParticleSystem*> _particleSystems;
    std::vector<SpriteRenderer*> _spriteRenderers;
    std::vector<TextLabel3D*> _textLabels;
    std::vector<Light*> _lights;
    std::vector<ReflectionProbe*> _probes;
    std::vector<PostProcessVolume*> _postProcessVolumes;
    PostProcessProfile _postProcess;
    std::vector<PlacedGlyph> _glyphScratch;
};

} // namespace engine
