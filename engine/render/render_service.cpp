/*
 * Collects what can be drawn and turns it into one frame. Components register while they are
 * enabled; OnAnimate advances the particles, OnRender fills _frame from the settings, the quality
 * limits and the registered lists and passes it to the back end, and OnFrameEnd empties the
 * overlay. _frame is reused and holds plain pointers to the sky, the textures, the overlay and the
 * blended profile, so these must stay alive until Draw returns.
 */
#include "engine/render/render_service.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/render/reflection_probe.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"

#include <algorithm>

namespace engine {
namespace {

template <class T> void AddOnce(std::vector<T*>& list, T* item)
{
    // Registering twice has no effect. The order of the list counts: it settles equal volume
    // priorities, equally strong lights and which probe is used.
    if (std::find(list.begin(), list.end(), item) == list.end())
    {
        list.push_back(item);
    }
}

// Keeps the order of the remaining items; an item that is not in the list is ignored.
template <class T> void RemoveItem(std::vector<T*>& list, T* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

class HeadlessBackend final : public RenderBackend
{
public:
    void Draw(const FrameData&) override {}
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
};

} // namespace

std::unique_ptr<RenderBackend> MakeHeadlessBackend()
{
    return std::make_unique<HeadlessBackend>();
}

std::unique_ptr<RenderService> RenderService::Create(RunMode mode, std::string* error)
{
    if (mode == RunMode::Headless)
    {
        return std::make_unique<RenderService>(MakeHeadlessBackend(), false);
    }
    // In graphics mode a failure returns nullptr and leaves the reason to error; there is no
    // fallback to headless.
    std::unique_ptr<RenderBackend> backend = MakeOpenGlBackend(error);
    if (!backend)
    {
        return nullptr;
    }
    return std::make_unique<RenderService>(std::move(backend), true);
}

RenderService::RenderService(std::unique_ptr<RenderBackend> backend, bool hasGraphics)
    : _backend(std::move(backend)), _hasGraphics(hasGraphics)
{
    // The sky has to be set before the refresh, which works from _settings.
    _settings.m_sky = MakeSkyMaterial(Color(0.42f, 0.62f, 0.9f, 1.0f), Color(0.93f, 0.88f, 0.8f, 1.0f));
    RefreshEnvironmentLighting();
}

RenderService::~RenderService() = default;

// OnRender reads only the stored ambient colours and the baked picture, so a change of sky reaches
// the lighting after another call of this.
void RenderService::RefreshEnvironmentLighting()
{
    AmbientFromSky(_settings);
    _skyEnvironment = BakeSkyEnvironment(_settings);
}

void RenderService::SetQuality(QualityLevel level)
{
    _qualityLevel = level;
    _quality = QualityFor(level);
    _qualityAutomatic = false;
}

void RenderService::SetAutomaticQuality()
{
    SetQuality(AutomaticQuality());
    // Set last, because SetQuality switches the automatic flag off.
    _qualityAutomatic = true;
}

QualityLevel RenderService::AutomaticQuality() const
{
    return AutoQuality(RendererName(), UsableCores());
}

void RenderService::ReleaseGraphics()
{
    // The old back end is destroyed here. The registered lists stay, and later frames are still
    // culled but no longer drawn.
    _backend = MakeHeadlessBackend();
    _hasGraphics = false;
}

bool RenderService::CaptureFrame(std::vector<uint8_t>& rgba, int& width, int& height)
{
    return _backend->ReadPixels(rgba, width, height);
}

void RenderService::Register(Camera& camera)
{
    AddOnce(_cameras, &camera);
}

void RenderService::Unregister(Camera& camera)
{
    RemoveItem(_cameras, &camera);
}

void RenderService::Register(Renderer& renderer)
{
    // Each kind of renderer has its own list; one of any other type is silently left out.
    // Unregister has to test the same types in the same order, or a destroyed renderer could stay
    // in a list.
    if (auto* mesh = dynamic_cast<MeshRenderer*>(&renderer))
    {
        AddOnce(_meshRenderers, mesh);
    }
    else if (auto* particles = dynamic_cast<ParticleSystem*>(&renderer))
    {
        AddOnce(_particleSystems, particles);
    }
    else if (auto* sprite = dynamic_cast<SpriteRenderer*>(&renderer))
    {
        AddOnce(_spriteRenderers, sprite);
    }
    else if (auto* text = dynamic_cast<TextLabel3D*>(&renderer))
    {
        AddOnce(_textLabels, text);
    }
}

void RenderService::Unregister(Renderer& renderer)
{
    if (auto* mesh = dynamic_cast<MeshRenderer*>(&renderer))
    {
        RemoveItem(_meshRenderers, mesh);
    }
    else if (auto* particles = dynamic_cast<ParticleSystem*>(&renderer))
    {
        RemoveItem(_particleSystems, particles);
    }
    else if (auto* sprite = dynamic_cast<SpriteRenderer*>(&renderer))
    {
        RemoveItem(_spriteRenderers, sprite);
    }
    else if (auto* text = dynamic_cast<TextLabel3D*>(&renderer))
    {
        RemoveItem(_textLabels, text);
    }
}

void RenderService::Register(Light& light)
{
    AddOnce(_lights, &light);
}

void RenderService::Unregister(Light& light)
{
    RemoveItem(_lights, &light);
}

void RenderService::Register(ReflectionProbe& probe)
{
    AddOnce(_probes, &probe);
}

void RenderService::Unregister(ReflectionProbe& probe)
{
    RemoveItem(_probes, &probe);
}

void RenderService::Register(PostProcessVolume& volume)
{
    AddOnce(_postProcessVolumes, &volume);
}

void RenderService::Unregister(PostProcessVolume& volume)
{
    RemoveItem(_postProcessVolumes, &volume);
}

void RenderService::OnAnimate(Engine& engine)
{
    const Time& time = engine.GetTime();
    for (ParticleSystem* system : _particleSystems)
    {
        const float dt = system->m_main.m_useUnscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime();
        // Long frames are cut into steps of at most 0.03 s, so bursts and gravity stay smooth.
        const int steps = std::clamp(static_cast<int>(dt / 0.03f) + 1, 1, 12);
        for (int i = 0; i < steps; ++i)
        {
            system->Simulate(dt / static_cast<float>(steps), _settings.m_particleGravity);
        }
    }
}

const Light* RenderService::Sun() const
{
    const Light* sun = nullptr;
    for (const Light* light : _lights)
    {
        // The strongest light is the sun; with equal intensity the one registered first stays.
        // nullptr when there is no light.
        if (sun == nullptr || light->m_intensity > sun->m_intensity)
        {
            sun = light;
        }
    }
    return sun;
}

void RenderService::OnRender(Engine& engine)
{
    const auto* platform = engine.GetService<PlatformService>();
    _frame.m_width = platform != nullptr ? platform->ScreenWidth() : 540;
    _frame.m_height = platform != nullptr ? platform->ScreenHeight() : 960;
    _frame.m_sky = _settings.m_sky.get();
    _frame.m_ambientSky = _settings.m_ambientSky * _settings.m_ambientIntensity;
    _frame.m_ambientEquator = _settings.m_ambientEquator * _settings.m_ambientIntensity;
    _frame.m_ambientGround = _settings.m_ambientGround * _settings.m_ambientIntensity;
    // The baked sky at intensity 1 is the default and is set again each frame, since _frame still
    // holds the values of the last probe used.
    _frame.m_environment = _skyEnvironment.get();
    _frame.m_environmentIntensity = 1.0f;
    for (const ReflectionProbe* probe : _probes)
    {
        if (probe->ProbeTexture())
        {
            _frame.m_environment = probe->ProbeTexture().get();
            _frame.m_environmentIntensity = probe->m_intensity;
            break;
        }
    }
    // The smaller value wins, so quality can lower a scene's wish but not raise it: 4 samples
    // asked for at Medium become 1.
    _frame.m_msaaSamples = std::min(_settings.m_msaaSamples, _quality.m_msaaSamples);
    _frame.m_shadowMapSize = std::min(_settings.m_shadowMapSize, _quality.m_shadowMapSize);
    _frame.m_renderScale = _quality.m_renderScale;
    _frame.m_overlay = &_overlay;
    // Points at a member rather than a local, as the back end reads it later in Draw.
    _frame.m_postProcess = BlendPostProcess(_postProcessVolumes, _postProcess) ? &_postProcess : nullptr;

    ++_culledFrame;
    _stats = RenderStats{};
    // Sorts a copy, so _cameras keeps its registration order. Lower depth is drawn first; the
    // order of cameras with equal depth is not defined.
    _sortedCameras.assign(_cameras.begin(), _cameras.end());
    std::sort(_sortedCameras.begin(), _sortedCameras.end(),
              [](const Camera* a, const Camera* b) { return a->m_depth < b->m_depth; });
    // Only grows: when a camera goes away its entry stays with the memory of its vectors, and
    // m_cameraCount marks how many are valid.
    if (_frame.m_cameras.size() < _sortedCameras.size())
    {
        _frame.m_cameras.resize(_sortedCameras.size());
    }
    _frame.m_cameraCount = _sortedCameras.size();
    // Cameras are built even when nothing is drawn, so culling still runs in headless mode.
    const bool cullOnly = !_hasGraphics || !_drawing;
    for (size_t i = 0; i < _sortedCameras.size(); ++i)
    {
        BuildCamera(*_sortedCameras[i], cullOnly, _frame.m_cameras[i]);
    }
    _stats.m_cameras = static_cast<int>(_sortedCameras.size());
    if (_drawing)
    {
        _backend->Draw(_frame);
    }
}

void RenderService::OnFrameEnd(Engine&)
{
    // Waits until the frame is over because _frame.m_overlay points at this list during Draw.
    _overlay.Clear();
}

} // namespace engine
