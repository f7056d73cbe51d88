// Frame rate of a dressed sandbox drawn offscreen (540 x 960): 400 bricks merged into one floor,
// walls, glass, 30 coins, the ball, soft shadows and 500 particles. Also counts heap allocations
// made by rendering in steady state (a counting operator new). GRIBO_BENCH_SCREENSHOT=file.png
// saves the last frame; GRIBO_BENCH_MSAA=n and GRIBO_BENCH_SHADOW_MAP=texels try other settings.
#include "bench/support/allocation_count.h"
#include "engine/core/engine.h"
#include "engine/math/rotation.h"
#include "engine/platform/platform_service.h"
#include "engine/platform/window.h"
#include "engine/render/particle_system.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/render_service.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/icons.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_service.h"
#include "game/scenes/sandbox_look.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <string>
#include <thread>

namespace {

using engine::Color;
using engine::Vector3;

// 16 x 25 gives the 400 bricks, and the walls and ceiling are sized from the same two numbers.
constexpr int kBricksX = 16;
constexpr int kBricksZ = 25;
constexpr int kCoins = 30;

// Creates only named objects with transforms, and no renderer. Open passes the scene to
// Gribo::DressSandbox afterwards, so the names and the parent-child layout here are what that call
// has to work with.
void BuildSandbox(engine::Scene& scene)
{
    engine::SceneObject& floor = scene.CreateObject("Floor");
    for (int x = 0; x < kBricksX; ++x)
    {
        for (int z = 0; z < kBricksZ; ++z)
        {
            engine::SceneObject& brick = scene.CreateObject("Brick", &floor.GetTransform());
            brick.GetTransform().SetLocalScale(Vector3(1.0f, 0.5f, 1.0f));
            // Centres the grid on the origin: x runs from 0 - 8 + 0.5 = -7.5 to 7.5 and z from -12
            // to 12. At half a unit thick and centred on y = -0.25, a unit-cube brick has its top
            // exactly at y = 0.
            brick.GetTransform().SetPosition(
                Vector3(x - kBricksX * 0.5f + 0.5f, -0.25f, z - kBricksZ * 0.5f + 0.5f));
        }
    }
    engine::SceneObject& walls = scene.CreateObject("Walls");
    // Half the floor's size, 8 by 12.5. Each wall is 0.5 thick and centred 0.25 beyond the edge,
    // so its inner face meets the floor's border. The north and south walls are one unit longer
    // than the floor is wide, 17 in all, to close the corners.
    const float hx = kBricksX * 0.5f;
    const float hz = kBricksZ * 0.5f;
    const struct
    {
        const char* name;
        Vector3 position;
        Vector3 scale;
    } sides[] = {{"Wall North", {0.0f, 1.5f, hz + 0.25f}, {kBricksX + 1.0f, 3.0f, 0.5f}},
                 {"Wall South", {0.0f, 1.5f, -hz - 0.25f}, {kBricksX + 1.0f, 3.0f, 0.5f}},
                 {"Wall East", {hx + 0.25f, 1.5f, 0.0f}, {0.5f, 3.0f, static_cast<float>(kBricksZ)}},
                 {"Wall West", {-hx - 0.25f, 1.5f, 0.0f}, {0.5f, 3.0f, static_cast<float>(kBricksZ)}}};
    for (const auto& side : sides)
    {
        engine::SceneObject& wall = scene.CreateObject(side.name, &walls.GetTransform());
        wall.GetTransform().SetPosition(side.position);
        wall.GetTransform().SetLocalScale(side.scale);
    }
    engine::SceneObject& ceiling = scene.CreateObject("Ceiling");
    // The underside is at 3.1 - 0.1 = 3.0, level with the wall tops at 1.5 + 1.5, so the ceiling
    // rests on them without overlapping.
    ceiling.GetTransform().SetPosition(Vector3(0.0f, 3.1f, 0.0f));
    ceiling.GetTransform().SetLocalScale(Vector3(kBricksX + 1.0f, 0.2f, kBricksZ + 1.0f));
    engine::SceneObject& crates = scene.CreateObject("Crates");
    for (int i = 0; i < 3; ++i)
    {
        engine::SceneObject& crate = scene.CreateObject("Crate", &crates.GetTransform());
        // A diagonal row: the crates stand at (x, z) = (-4, 4), (-0.5, 2) and (3, 0), turned by 0,
        // 20 and 40 degrees.
        crate.GetTransform().SetPosition(Vector3(-4.0f + 3.5f * i, 0.5f, 4.0f - 2.0f * i));
        crate.GetTransform().SetEulerAngles(Vector3(0.0f, 20.0f * i, 0.0f));
    }
    engine::SceneObject& player = scene.CreateObject("Player");
    player.GetTransform().SetPosition(Vector3(0.5f, 0.25f, -2.0f));
    scene.CreateObject("Graphics", &player.GetTransform());
}

void AddCoinsAndParticles(engine::Scene& scene)
{
    engine::SceneObject& coins = scene.CreateObject("Coins");
    // Mesh and material are made once and handed to every coin, so the loop adds objects and
    // renderers but no new geometry.
    auto coinMesh = engine::MakeCylinder(0.3f, 0.08f, 24);
    auto gold = engine::MakeLitMaterial("Gold", Color(1.0f, 0.78f, 0.25f, 1.0f), 0.7f, 0.5f);
    for (int i = 0; i < kCoins; ++i)
    {
        engine::SceneObject& coin = scene.CreateObject("Coin", &coins.GetTransform());
        // Six coins to a row, using integer division for the row. Coin 7 is column 1, row 1, at x
        // = -3.6 and z = -5; the last, coin 29, is at x = 6 and z = 7. A larger kCoins adds rows
        // towards +z.
        coin.GetTransform().SetPosition(Vector3(-6.0f + (i % 6) * 2.4f, 0.45f, -9.0f + (i / 6) * 4.0f));
        coin.GetTransform().SetEulerAngles(Vector3(35.0f, 30.0f * i, 0.0f));
        coin.AddComponent<engine::MeshRenderer>(coinMesh, gold);
    }
    for (int i = 0; i < 2; ++i)
    {
        engine::SceneObject& emitter = scene.CreateObject("Sparkles");
        emitter.GetTransform().SetPosition(Vector3(i == 0 ? -3.0f : 3.0f, 0.2f, i == 0 ? 6.0f : -6.0f));
        // Points the emitter's forward axis straight up. The up hint is +Z because +Y would be
        // parallel to the forward direction and leave the roll undefined.
        emitter.GetTransform().SetRotation(
            engine::LookRotation(Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f)));
        auto& particles = emitter.AddComponent<engine::ParticleSystem>();
        // Two emitters of 250 make the 500 particles. At 200 a second and an average life of 2
        // seconds, each would hold about 400, so the cap is what limits the number and keeps the
        // load steady.
        particles.m_main.m_maxParticles = 250;
        particles.m_main.m_startLifetime = engine::MinMaxFloat(1.5f, 2.5f);
        particles.m_main.m_startSpeed = engine::MinMaxFloat(1.0f, 2.5f);
        particles.m_main.m_startSize = engine::MinMaxFloat(0.08f, 0.18f);
        particles.m_main.m_startColor =
            engine::MinMaxColor(Color(1.0f, 0.9f, 0.4f, 1.0f), Color(1.0f, 0.55f, 0.3f, 1.0f));
        particles.m_main.m_gravityModifier = 0.15f;
        particles.m_main.m_simulationSpace = engine::ParticleSpace::World;
        particles.m_emission.m_rateOverTime = 200.0f;
        particles.m_shape.m_angle = 30.0f;
        particles.m_shape.m_radius = 0.3f;
        particles.m_colorOverLifetimeEnabled = true;
        // Both keys are white and only alpha changes, from 1 to 0, so particles fade out without a
        // change of hue.
        particles.m_colorOverLifetime.m_keys = {{0.0f, Color(1.0f)}, {1.0f, Color(1.0f, 1.0f, 1.0f, 0.0f)}};
        particles.m_rendering.m_blend = engine::BlendMode::Additive;
    }
}

void AddLabels(engine::Scene& scene)
{
    // A sign lying on the floor, read from above: its x-y plane turned to face up.
    const engine::Quaternion faceUp =
        engine::LookRotation(Vector3(0.0f, -1.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f));
    engine::SceneObject& title = scene.CreateObject("Title");
    // Slightly above the bricks' top at y = 0, so the flat sign doesn't share a plane with the
    // floor and flicker against it.
    title.GetTransform().SetPosition(Vector3(0.0f, 0.05f, 8.5f));
    title.GetTransform().SetRotation(faceUp);
    auto& label = title.AddComponent<engine::TextLabel3D>();
    label.SetText("Niveau 1");
    label.m_characterSize = 1.4f;
    label.m_color = Color(0.35f, 0.2f, 0.15f, 0.9f);
    engine::SceneObject& trophy = scene.CreateObject("Trophy");
    trophy.GetTransform().SetPosition(Vector3(0.0f, 0.05f, 5.5f));
    trophy.GetTransform().SetRotation(faceUp);
    trophy.GetTransform().SetLocalScale(Vector3(2.0f));
    trophy.AddComponent<engine::SpriteRenderer>(engine::IconSprite(engine::Icon::Trophy)).m_color =
        Color(1.0f, 0.8f, 0.2f, 1.0f);
}

void AddHud(engine::Scene& scene)
{
    engine::SceneObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<engine::RectTransform>();
    canvasObject.AddComponent<engine::Canvas>();
    auto& scaler = canvasObject.AddComponent<engine::CanvasScaler>();
    // Twice the 540 x 960 target on both axes, so the match weight makes no difference here: width
    // and height both ask for a scale of 0.5, and the 120-unit pause button covers 60 pixels.
    scaler.m_settings.m_referenceResolution = engine::Vector2(1080.0f, 1920.0f);
    scaler.m_settings.m_matchWidthOrHeight = 0.5f;
    engine::SceneObject& pause = scene.CreateObject("Pause", &canvasObject.GetTransform());
    auto& pauseRect = pause.AddComponent<engine::RectTransform>();
    // Both anchors on the top right corner: the size delta is then the button's full size, and the
    // negative position moves it inwards.
    pauseRect.SetAnchors(engine::Vector2(1.0f), engine::Vector2(1.0f));
    pauseRect.m_anchoredPosition = engine::Vector2(-90.0f, -90.0f);
    pauseRect.m_sizeDelta = engine::Vector2(120.0f);
    auto& pauseImage = pause.AddComponent<engine::Image>();
    pauseImage.m_shape = engine::ImageShape::Circle;
    pauseImage.m_color = Color(0.15f, 0.2f, 0.3f, 0.8f);
    engine::SceneObject& icon = scene.CreateObject("Icon", &pause.GetTransform());
    auto& iconRect = icon.AddComponent<engine::RectTransform>();
    iconRect.m_sizeDelta = engine::Vector2(64.0f);
    icon.AddComponent<engine::Image>().SetSprite(engine::IconSprite(engine::Icon::Pause));
    engine::SceneObject& score = scene.CreateObject("Score", &canvasObject.GetTransform());
    auto& scoreRect = score.AddComponent<engine::RectTransform>();
    scoreRect.SetAnchors(engine::Vector2(0.0f, 1.0f), engine::Vector2(0.0f, 1.0f));
    // With pivot and anchors all at the top left, the position places that corner of the label
    // itself, 40 units in and 40 down, whatever its size.
    scoreRect.m_pivot = engine::Vector2(0.0f, 1.0f);
    scoreRect.m_anchoredPosition = engine::Vector2(40.0f, -40.0f);
    scoreRect.m_sizeDelta = engine::Vector2(600.0f, 100.0f);
    auto& text = score.AddComponent<engine::TextLabel>();
    text.SetText("Pièces 12 / 30");
    text.m_font = engine::FontStyle::Bold;
    text.m_fontSize = 64.0f;
    text.m_alignment = engine::TextAnchor::MiddleLeft;
    text.m_outlineColor = Color(0.1f, 0.1f, 0.15f, 0.8f);
    text.m_outlineWidth = 3.0f;
}

// User plus system time of the whole process, all threads together. It is a running total, so
// callers use the difference between two readings.
double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Seconds and microseconds are summed apart and then joined: 1.7 s user and 0.6 s system give
    // 1 + 1,300,000 * 1e-6 = 2.3.
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// Owns the window and the engine, and lends out two of the engine's services. Members are
// destroyed in reverse order, so the engine and its services go before the window; keep window
// declared first. The raw pointers are null until Open sets them and are valid only as long as the
// engine.
struct OffscreenSandbox
{
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Engine> engine;
    engine::RenderService* render = nullptr;
    engine::UiService* ui = nullptr;
};

// Builds everything the benchmark draws. On failure it returns false and may leave run partly
// filled, with a window and an engine but null service pointers, so the caller must not use run
// then. The window is opened first, since its pixel size is needed for the platform service and
// the renderer is created after it.
bool Open(OffscreenSandbox& run, std::string& error)
{
    engine::WindowSettings settings;
    settings.offscreen = true;
    settings.width = 540;
    settings.height = 960;
    run.window = engine::Window::Open(settings, &error);
    if (!run.window)
    {
        return false;
    }
    run.engine = std::make_unique<engine::Engine>(7);
    auto& platform = run.engine->AddService(
        std::make_unique<engine::PlatformService>(engine::RunMode::Offscreen, "/tmp/gribo-bench"), 0);
    platform.SetScreenSize(run.window->PixelWidth(), run.window->PixelHeight());
    auto service = engine::RenderService::Create(engine::RunMode::Offscreen, &error);
    if (!service)
    {
        return false;
    }
    run.render = &run.engine->AddService(std::move(service), 60);
    // Keeps a pointer to the platform service, which therefore has to be registered first.
    run.ui = &run.engine->AddService(std::make_unique<engine::UiService>(&platform), 58);
    engine::Scene& scene = run.engine->CreateScene("Sandbox");
    BuildSandbox(scene);
    // Called while the scene holds only BuildSandbox's objects; the coins, labels and HUD added
    // next bring their own looks.
    Gribo::DressSandbox(scene);
    AddCoinsAndParticles(scene);
    AddLabels(scene);
    AddHud(scene);
    return true;
}

// Works in three phases: a warm-up, a fixed run of rendering callbacks for counting allocations,
// and the timed loop of whole frames. The two allocation figures reported come from different
// phases and cover different work.
void BM_RenderSandbox(benchmark::State& state)
{
    OffscreenSandbox run;
    std::string error;
    if (!Open(run, error))
    {
        state.SkipWithError(("no offscreen OpenGL context: " + error).c_str());
        return;
    }
    engine::Engine& engine = *run.engine;
    // Both overrides are applied before the first frame. atoi turns text that isn't a number into
    // 0, which is then the setting used.
    if (const char* samples = std::getenv("GRIBO_BENCH_MSAA"))
    {
        run.render->Settings().m_msaaSamples = std::atoi(samples);
    }
    if (const char* size = std::getenv("GRIBO_BENCH_SHADOW_MAP"))
    {
        run.render->Settings().m_shadowMapSize = std::atoi(size);
    }
    // 90 frames are 1.5 simulated seconds. An emitter needs 250 / 200 = 1.25 seconds to fill up,
    // so the particle count has levelled off before anything is counted.
    for (int i = 0; i < 90; ++i)
    {
        engine.Frame(1.0 / 60.0);
    }
    run.render->Finish();

    // Rendering alone (UI layout and overlay, particles, culling, drawing) must not allocate.
    const long long before = bench::NewCount();
    constexpr int kCheckedFrames = 60;
    for (int i = 0; i < kCheckedFrames; ++i)
    {
        // Drives the two services by hand instead of through engine.Frame, which leaves the
        // engine's other work out of this count. The calls interleave UI and rendering, so keep
        // their order when adding a callback.
        run.ui->OnFrameStart(engine);
        run.render->OnAnimate(engine);
        run.ui->OnRender(engine);
        run.render->OnRender(engine);
        run.render->OnFrameEnd(engine);
    }
    // Taken before the timed loop, whose whole-frame allocations are counted from a new starting
    // point.
    const long long renderAllocations = bench::NewCount() - before;

    const long long frameStart = bench::NewCount();
    const double cpuStart = ProcessCpuSeconds();
    for (auto _ : state)
    {
        engine.Frame(1.0 / 60.0);
        // Finishing inside the loop charges each frame's drawing to its own iteration instead of
        // letting it pile up.
        run.render->Finish();
    }
    // CPU time of every thread (llvmpipe's included) per frame: the work, whatever else the machine runs.
    state.counters["process_cpu_ms_per_frame"] =
        (ProcessCpuSeconds() - cpuStart) * 1000.0 /
        static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    // A rate counter is divided by the elapsed time, which is wall-clock time because of
    // UseRealTime: 180 iterations in 3 seconds show as 60.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["render_allocs_per_frame"] = static_cast<double>(renderAllocations) / kCheckedFrames;
    // Whole frames, engine work included, unlike the figure above. The lower bound of 1 avoids a
    // division by zero.
    state.counters["frame_allocs_per_frame"] = static_cast<double>(bench::NewCount() - frameStart) /
                                               static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["particles"] = run.render->Stats().m_particles;
    if (const char* file = std::getenv("GRIBO_BENCH_SCREENSHOT"))
    {
        // Saved last, so the cost of writing the image stays out of the figures above.
        engine::SaveScreenshot(*run.render, file);
    }
}

// llvmpipe starts one thread per core anyway; say so explicitly unless the caller chose.
const bool kThreadsSet = [] {
    // The initialiser runs before main, so the variable is set before any benchmark opens a
    // context. The constant exists only to make that happen.
    if (std::getenv("LP_NUM_THREADS") == nullptr)
    {
        // hardware_concurrency may return 0 when the count is unknown, hence the minimum of 1. The
        // final 0 tells setenv not to replace an existing value.
        setenv("LP_NUM_THREADS", std::to_string(std::max(1u, std::thread::hardware_concurrency())).c_str(),
               0);
    }
    return true;
}();

// Measured by wall clock, because drawing done on other threads wouldn't show in the main thread's
// CPU time.
BENCHMARK(BM_RenderSandbox)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace
