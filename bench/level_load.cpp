// Speed of a level from its file: reading and checking level 1 against the game's prefab classes,
// building its scene headless, and the whole way from the file to the first frame played.
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "game/levels/level_catalogue.h"
#include "game/levels/level_prefabs.h"
#include "game/levels/level_reader.h"
#include "game/levels/level_registration.h"
#include "game/levels/prefab_registry.h"
#include "tests/support/game_fixture.h"

#include <benchmark/benchmark.h>

namespace {

const std::string kLevel01 = Gribo::LevelContentFolder() + "/level01.tmj";

Gribo::PrefabRegistry GameRegistry()
{
    Gribo::PrefabRegistry registry;
    Gribo::RegisterLevelPrefabs(registry);
    return registry;
}

void BM_ReadAndCheckLevel01(benchmark::State& state)
{
    const Gribo::PrefabRegistry registry = GameRegistry();
    for (auto _ : state)
    {
        const Gribo::LevelReadResult read = Gribo::ReadLevelFile(kLevel01, registry);
        if (!read.m_report.Ok())
        {
            state.SkipWithError(read.m_report.Text().c_str());
            break;
        }
        benchmark::DoNotOptimize(read.m_file.get());
    }
}
BENCHMARK(BM_ReadAndCheckLevel01)->Unit(benchmark::kMillisecond);

// Read, check, build the scene through the loader and run its first frame; the unload between
// rounds is not timed.
void BM_Level01FileToFirstFrame(benchmark::State& state)
{
    testing_support::HeadlessGame game;
    const Gribo::PrefabRegistry registry = GameRegistry();
    for (auto _ : state)
    {
        const Gribo::LevelReadResult read = Gribo::ReadLevelFile(kLevel01, registry);
        if (!read.m_report.Ok())
        {
            state.SkipWithError(read.m_report.Text().c_str());
            break;
        }
        engine::Scene& scene = game.Engine().CreateScene(read.m_file->m_levelData.m_sceneName + " bench");
        Gribo::BuildLevelScene(scene, *read.m_file, registry);
        game.Engine().SetActiveScene(scene);
        game.Step(1);
        state.PauseTiming();
        game.Engine().UnloadSceneAsync(scene.Name());
        game.Step(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Level01FileToFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace
