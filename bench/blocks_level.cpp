// A level crowded with vanishing floors and breakables, headless: 100 shrinking blocks, a snake of 40
// blocks and 20 breakable walls, with a ball kept rolling in circles over the blocks (they shrink,
// it falls, it comes back), as logic, physics and animation, no drawing.
// Reports how many times faster than real time one core plays it and the heap allocations per
// frame in steady state: by operator new, and by malloc for every allocation, Bullet's included.
#include "bench/support/allocation_count.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "game/levels/level_prefabs.h"
#include "game/levels/level_reader.h"
#include "game/levels/level_registration.h"
#include "game/levels/prefab_registry.h"
#include "game/player/falling_reset_position.h"
#include "tests/support/game_fixture.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <new>

namespace {

double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

} // namespace

namespace {

void BlocksCrowdFrame(benchmark::State& state)
{
    testing_support::HeadlessGame game;
    Gribo::PrefabRegistry registry;
    Gribo::RegisterLevelPrefabs(registry);
    const Gribo::LevelReadResult read = Gribo::ReadLevelFile(
        std::string(GRIBO_SOURCE_DIR) + "/tests/game/devices/blocks/crowd.tmj", registry);
    if (!read.m_report.Ok())
    {
        state.SkipWithError(read.m_report.Text().c_str());
        return;
    }
    engine::Scene& scene = game.Engine().CreateScene("Blocks crowd bench");
    Gribo::BuildLevelScene(scene, *read.m_file, registry);
    game.Engine().SetActiveScene(scene);
    game.Step(1);
    engine::SceneObject& player = *scene.FindObject("Player");
    auto& ball = *player.GetComponent<engine::Rigidbody>();
    Gribo::FallingResetPosition::PhysicsActive(ball, true);
    // Over the blocks first: they shrink under the ball, it falls, and comes back among the walls.
    player.GetTransform().SetPosition(engine::Vector3(-6.0f, 0.27f, 6.0f));
    game.Step(240);
    int frame = 0;
    const auto steer = [&] {
        const float a = static_cast<float>(++frame) * 0.01f;
        ball.SetVelocity(engine::Vector3(std::cos(a) * 2.5f, ball.Velocity().y, std::sin(a) * 2.5f));
    };
    for (int i = 0; i < 120; ++i)
    {
        steer();
        game.Step(1);
    }
    const long long allocationsStart = bench::NewCount();
    const long long mallocsStart = bench::MallocCount();
    const double cpuStart = ProcessCpuSeconds();
    for (auto _ : state)
    {
        steer();
        game.Step(1);
    }
    const double frames = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    const double cpu = ProcessCpuSeconds() - cpuStart;
    state.counters["times_real_time"] = frames * testing_support::HeadlessGame::kFrame / std::max(cpu, 1e-9);
    state.counters["mallocs_per_frame"] = static_cast<double>(bench::MallocCount() - mallocsStart) / frames;
    state.counters["allocs_per_frame"] = static_cast<double>(bench::NewCount() - allocationsStart) / frames;
    state.SetLabel("100 shrinking blocks, a 40-block snake, 20 breakable walls");
}
BENCHMARK(BlocksCrowdFrame)->Unit(benchmark::kMicrosecond);

} // namespace
