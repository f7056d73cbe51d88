// The world map against a level, drawn offscreen at 540 x 960 in one run: BM_RenderScene/0 is level
// 1 built from its file, /1 the map with every island discovered and its scenery. The map's run
// also drags the camera the whole time and, after one way up and back, counts the heap allocations
// of its frames (a counting operator new): dragging should add none.
#include "game/scenes/map_scene.h"
#include "bench/support/allocation_count.h"
#include "engine/anim/animation_service.h"
#include "engine/audio/audio_service.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input_service.h"
#include "engine/physics/physics_service.h"
#include "engine/platform/content_folder.h"
#include "engine/platform/platform_service.h"
#include "engine/platform/window.h"
#include "engine/render/render_service.h"
#include "game/flow/game_assets.h"
#include "game/levels/level_catalogue.h"
#include "game/levels/level_registration.h"
#include "game/levels/prefab_registry.h"
#include "game/map/map_file.h"
#include "game/map/map_manager.h"
#include "game/map/map_methods.h"
#include "game/progress/player_data.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <string>
#include <thread>

namespace {

double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

void BM_RenderScene(benchmark::State& state)
{
    const bool map = state.range(0) == 1;
    engine::WindowSettings settings;
    settings.offscreen = true;
    settings.width = 540;
    settings.height = 960;
    std::string error;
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
    auto& input = engine.AddService(std::make_unique<engine::InputService>(platform), 10);
    engine.AddService(std::make_unique<engine::PhysicsService>(), 30);
    // The islands' sounds and delayed calls run as in the game, silently.
    auto& audio = engine.AddService(std::make_unique<engine::AudioService>(engine::MakeSilentBackend()),
                                    engine::AudioService::kPriority);
    engine::SoundBankOptions silent;
    silent.m_silent = true;
    audio.SetMixer(engine::AudioMixer(audio.Bank().Load(engine::ContentPath("sound"), silent).m_mixerGroups));
    Gribo::RegisterMapMethods();
    auto& animation =
        engine.AddService(std::make_unique<engine::AnimationService>(), engine::AnimationService::kPriority);
    animation.LoadContent(engine::ContentPath("anim"));
    auto service = engine::RenderService::Create(engine::RunMode::Offscreen, &error);
    if (!service)
    {
        state.SkipWithError(error.c_str());
        return;
    }
    auto& render = engine.AddService(std::move(service), 60);
    Gribo::RegisterLevels(engine);
    const auto* catalogue = engine.GetAssets().Find<Gribo::LevelCatalogue>(Gribo::kLevelCatalogueAsset);
    engine::Scene& scene = engine.CreateScene(map ? "Map" : "Level01");
    Gribo::MapReadResult mapFile = Gribo::ReadMapFile(Gribo::MapFilePath());
    if (map)
    {
        Gribo::PlayerData& player = Gribo::PlayerDataAsset(engine);
        for (const Gribo::LevelCatalogue::Entry& entry : catalogue->Entries())
        {
            if (entry.m_levelData && !player.GetLevelByNumber(entry.m_number))
            {
                player.DiscoverNewLevel(entry.m_number);
            }
        }
        for (const auto& level : player.p_levels())
        {
            level->p_discoveredOnMap(true);
        }
        Gribo::BuildMapScene(scene, *mapFile.m_file);
    }
    else
    {
        const auto* registry = engine.GetAssets().Find<Gribo::PrefabRegistry>(Gribo::kPrefabRegistryAsset);
        Gribo::BuildLevelScene(scene, *catalogue->FileOf("Level01"), *registry);
    }
    for (int i = 0; i < 120; ++i)
    {
        engine.Frame(1.0 / 60.0);
    }
    // Up the map and back, the mouse held all along.
    if (map)
    {
        input.SetHolds({{"Fire1", 1.0f}, {"Mouse Y", -0.04f}});
    }
    int frame = 0;
    const auto step = [&] {
        if (map && frame % 240 == 0)
        {
            input.Hold("Mouse Y", frame % 480 == 0 ? -0.04f : 0.04f);
        }
        ++frame;
        engine.Frame(1.0 / 60.0);
        render.Finish();
    };
    // One whole way first: what is drawn or shown for the first time is not what dragging costs.
    while (map && frame < 480)
    {
        step();
    }
    const long long allocationsStart = bench::NewCount();
    const double cpuStart = ProcessCpuSeconds();
    for (auto _ : state)
    {
        step();
    }
    // Read before the counters are filled in: adding a counter allocates too.
    const long long allocations = bench::NewCount() - allocationsStart;
    const double frames = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["process_cpu_ms_per_frame"] = (ProcessCpuSeconds() - cpuStart) * 1000.0 / frames;
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["visible_renderers"] = render.Stats().m_visibleRenderers;
    state.SetLabel(map ? "map, dragged" : "level 1");
    render.ReleaseGraphics();
}

// llvmpipe starts one thread per core anyway; say so explicitly unless the caller chose.
const bool kThreadsSet = [] {
    if (std::getenv("LP_NUM_THREADS") == nullptr)
    {
        setenv("LP_NUM_THREADS", std::to_string(std::max(1u, std::thread::hardware_concurrency())).c_str(),
               0);
    }
    return true;
}();

BENCHMARK(BM_RenderScene)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace
