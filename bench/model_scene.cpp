// The model library: how long loading every content/models/*.glb takes (the game does it once at
// start), and the frame rate of a level's worth of model instances drawn offscreen at 540 x 960
// (400 bricks, 30 coins, 10 devices, the player, soft shadows) against the same level in the
// engine's procedural shapes, in one run: BM_RenderLevel/0 procedural, /1 models, /2 models with the
// bricks merged into one floor (MergeModels), as a level builds its floor.
#include "engine/core/engine.h"
#include "engine/math/rotation.h"
#include "engine/platform/content_folder.h"
#include "engine/platform/platform_service.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/model.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/render_service.h"
#include "engine/render/renderer.h"

#include <benchmark/benchmark.h>
#include <glm/ext/matrix_transform.hpp>

#include <sys/resource.h>

#include <cstdlib>
#include <string>
#include <thread>

namespace {

using engine::Color;
using engine::Vector3;

// 16 by 25 cells make the 400 bricks.
constexpr int kBricksX = 16;
constexpr int kBricksZ = 25;
constexpr int kCoins = 30;
// Repeated names are separate pieces. The array's length sets how many are placed, and with models
// on each name must exist in the library.
const char* const kDevices[] = {"portal",         "respawn_point", "transformation_base", "discovery_base",
                                "portal",         "number_block",  "transformation_base", "rosette",
                                "discovery_base", "portal"};

// A new library in each iteration makes every load start from empty. Its destruction at the end of
// the loop body is timed as well.
void BM_LoadModelLibrary(benchmark::State& state)
{
    for (auto _ : state)
    {
        engine::ModelLibrary library;
        benchmark::DoNotOptimize(library.LoadFolder(engine::ContentPath("models")));
    }
}
BENCHMARK(BM_LoadModelLibrary)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// User plus system time of the whole process, all threads included. 1 s and 500,000 µs of user
// time with 250,000 µs of system time give 1.75.
double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

/// One placed piece: a model from the library, or the procedural stand-in for it.
void Place(engine::Scene& scene, bool models, const char* name, const Vector3& position, float turnDeg)
{
    engine::SceneObject* object = nullptr;
    if (models)
    {
        object = &engine::InstantiateModel(scene, name);
    }
    else
    {
        // The meshes and the material are made on the first procedural call and shared by every
        // later piece, so 400 bricks use one mesh.
        static const engine::MeshPtr brick = engine::MakeBevelledBox(Vector3(1.0f, 0.5f, 1.0f), 0.05f, 2);
        static const engine::MeshPtr coin = engine::MakeCylinder(0.25f, 0.07f, 40);
        static const engine::MeshPtr pad = engine::MakeCylinder(0.6f, 0.1f, 48);
        static const engine::MeshPtr ball = engine::MakeSphere(0.25f, 32, 16);
        static const auto material = engine::MakeLitMaterial("Shape", Color(0.9f, 0.7f, 0.4f, 1.0f), 0.4f);
        const std::string piece = name;
        // Any name other than these three, which here means every device, gets the flat pad.
        const engine::MeshPtr& mesh = piece == "brick_grass" ? brick
                                      : piece == "coin"      ? coin
                                      : piece == "harvester" ? ball
                                                             : pad;
        object = &scene.CreateObject(piece);
        object->AddComponent<engine::MeshRenderer>(mesh, material);
    }
    object->GetTransform().SetPosition(position);
    object->GetTransform().SetEulerAngles(Vector3(0.0f, turnDeg, 0.0f));
}

// A merged floor takes its bricks from the model library whatever the models flag says, so the
// library must be loaded first.
void BuildLevel(engine::Engine& engine, bool models, bool mergedFloor)
{
    engine::Scene& scene = engine.CreateScene("Level");
    std::vector<engine::ModelPlacement> floor;
    for (int x = 0; x < kBricksX; ++x)
    {
        for (int z = 0; z < kBricksZ; ++z)
        {
            // Centres the grid on the origin: x runs from -7.5 to 7.5 and z from -12 to 12, one
            // unit apart.
            const Vector3 at(x - kBricksX * 0.5f + 0.5f, -0.5f, z - kBricksZ * 0.5f + 0.5f);
            if (mergedFloor)
            {
                floor.push_back({engine::FindModel(engine, "brick_grass"),
                                 glm::translate(engine::Matrix4(1.0f), at), Color(1.0f)});
            }
            else
            {
                Place(scene, models, "brick_grass", at, 0.0f);
            }
        }
    }
    if (mergedFloor)
    {
        // Nothing lies below the floor for its shadow to fall on, as in the levels.
        const engine::ModelMesh merged = engine::MergeModels(floor);
        // One object with one renderer replaces the 400 brick objects; the materials must come
        // from the same merge as the mesh.
        auto& renderer = scene.CreateObject("Floor").AddComponent<engine::MeshRenderer>();
        renderer.SetMesh(merged.m_mesh);
        renderer.SetSharedMaterials(merged.m_materials);
        renderer.m_castShadows = false;
    }
    for (int i = 0; i < kCoins; ++i)
    {
        // Six columns by five rows. Integer division picks the row, so coin 29 is in column 5, row
        // 4, at x 6 and z 7.
        Place(scene, models, "coin", Vector3(-6.0f + (i % 6) * 2.4f, 0.0f, -9.0f + (i / 6) * 4.0f),
              30.0f * i);
    }
    // Devices alternate between the left and right sides, from z -10 for the first to 9.8 for the
    // tenth.
    for (int i = 0; i < static_cast<int>(std::size(kDevices)); ++i)
    {
        Place(scene, models, kDevices[i], Vector3(i % 2 == 0 ? -5.0f : 5.0f, 0.0f, -10.0f + 2.2f * i), 0.0f);
    }
    Place(scene, models, "harvester", Vector3(0.5f, 0.25f, -2.0f), 0.0f);

    engine::SceneObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag(engine::Camera::kMainCameraTag);
    cameraObject.GetTransform().SetPosition(Vector3(0.0f, 30.0f, 0.0f));
    // The view points straight down, parallel to the usual up vector, so +Z is given as up to keep
    // the rotation defined.
    cameraObject.GetTransform().SetRotation(
        engine::LookRotation(Vector3(0.0f, -1.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f)));
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetFieldOfView(50.0f);
    // The camera is 30 units up and the floor's far corners are about 34 units from it, well
    // inside the far plane.
    camera.SetClipPlanes(0.3f, 80.0f);
    engine::SceneObject& sunObject = scene.CreateObject("Sun");
    sunObject.GetTransform().SetRotation(engine::LookRotation(glm::normalize(Vector3(0.3f, -1.0f, 0.2f))));
    auto& sun = sunObject.AddComponent<engine::Light>();
    sun.m_shadows = engine::LightShadows::Soft;
    sun.m_shadowDistance = 40.0f;
}

void BM_RenderLevel(benchmark::State& state)
{
    // Argument 0 sets neither flag, 1 sets models only and 2 sets both, so a merged floor never
    // comes without the library loaded.
    const bool models = state.range(0) >= 1;
    const bool mergedFloor = state.range(0) == 2;
    engine::WindowSettings settings;
    settings.offscreen = true;
    settings.width = 540;
    settings.height = 960;
    std::string error;
    // The window is declared before the engine and so outlives it: the services are destroyed
    // while the graphics context still exists.
    auto window = engine::Window::Open(settings, &error);
    if (!window)
    {
        state.SkipWithError(("no offscreen OpenGL context: " + error).c_str());
        return;
    }
    engine::Engine engine(7);
    auto& platform = engine.AddService(
        std::make_unique<engine::PlatformService>(engine::RunMode::Offscreen, "/tmp/gribo-bench"), 0);
    platform.SetScreenSize(window->PixelWidth(), window->PixelHeight());
    auto service = engine::RenderService::Create(engine::RunMode::Offscreen, &error);
    if (!service)
    {
        state.SkipWithError(error.c_str());
        return;
    }
    auto& render = engine.AddService(std::move(service), 60);
    // Loading comes before the level is built because the pieces are looked up by name. The
    // procedural case skips it through the short-circuit, and an empty folder ends the run instead
    // of timing a level without models.
    if (models && engine::ModelsOf(engine).LoadFolder(engine::ContentPath("models")) == 0)
    {
        state.SkipWithError("no models in content/models");
        return;
    }
    BuildLevel(engine, models, mergedFloor);
    // Warm-up frames keep the cost of drawing things for the first time out of the timed loop.
    for (int i = 0; i < 30; ++i)
    {
        engine.Frame(1.0 / 60.0);
    }
    // Finishes the warm-up's drawing before the CPU clock is read, so none of it is charged to the
    // timed frames.
    render.Finish();
    const double cpuStart = ProcessCpuSeconds();
    for (auto _ : state)
    {
        engine.Frame(1.0 / 60.0);
        // Within the timed loop, so an iteration covers the drawing itself and not just handing it
        // over.
        render.Finish();
    }
    // CPU time of every thread (llvmpipe's included) per frame: the work, whatever else the machine runs.
    state.counters["process_cpu_ms_per_frame"] =
        (ProcessCpuSeconds() - cpuStart) * 1000.0 /
        static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    // A rate counter is divided by the elapsed time, which is wall time here: 300 frames in 3
    // seconds show as 100.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["visible_renderers"] = render.Stats().m_visibleRenderers;
    state.SetLabel(mergedFloor ? "models, merged floor" : (models ? "models" : "procedural"));
    // Comes after the statistics are read and while the window is still open, since graphics
    // objects need a live context to be freed.
    render.ReleaseGraphics();
}
// Wall time decides the run length and the rates, because the software renderer works on other
// threads that the main thread's CPU time would miss.
BENCHMARK(BM_RenderLevel)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// llvmpipe starts one thread per core anyway; say so explicitly unless the caller chose.
const bool kThreadsSet = [] {
    // Runs while the program's globals are initialised, before main, so the variable is set before
    // a window opens and the driver reads it.
    if (std::getenv("LP_NUM_THREADS") == nullptr)
    {
        // The core count may be reported as 0 when unknown, hence the minimum of 1.
        setenv("LP_NUM_THREADS", std::to_string(std::max(1u, std::thread::hardware_concurrency())).c_str(),
               0);
    }
    return true;
}();

} // namespace
