// A level crowded with vanishing floors and breakables, headless: 100 shrinking blocks, a snake of 40
// blocks and 20 breakable walls, with a ball kept rolling in circles over the blocks (they shrink,
// it falls, it comes back), as logic, physics and animation, no drawing.
// Reports how many times faster than real time one core plays it and the heap allocations per
// frame in steady state: by operator new, and by malloc for every allocation, Bullet's included.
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

// Every heap allocation also reaches malloc or calloc (Bullet's allocator uses calloc, not operator
// new): counted apart, so that the physics library's own show as well.
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* memory, std::size_t size);

namespace {

std::atomic<long long> gMallocs{0};

} // namespace

extern "C" void* malloc(std::size_t size)
{
    gMallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

extern "C" void* calloc(std::size_t count, std::size_t size)
{
    gMallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* memory, std::size_t size)
{
    gMallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(memory, size);
}

namespace {

std::atomic<long long> gAllocations{0};

double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

} // namespace

// The counting allocator hands out malloc'ed memory, so its deletes free it.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
    {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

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
    const long long allocationsStart = gAllocations.load();
    const long long mallocsStart = gMallocs.load();
    const double cpuStart = ProcessCpuSeconds();
    for (auto _ : state)
    {
        steer();
        game.Step(1);
    }
    const double frames = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    const double cpu = ProcessCpuSeconds() - cpuStart;
    state.counters["times_real_time"] = frames * testing_support::HeadlessGame::kFrame / std::max(cpu, 1e-9);
    state.counters["mallocs_per_frame"] = static_cast<double>(gMallocs.load() - mallocsStart) / frames;
    state.counters["allocs_per_frame"] = static_cast<double>(gAllocations.load() - allocationsStart) / frames;
    state.SetLabel("100 shrinking blocks, a 40-block snake, 20 breakable walls");
}
BENCHMARK(BlocksCrowdFrame)->Unit(benchmark::kMicrosecond);

} // namespace
