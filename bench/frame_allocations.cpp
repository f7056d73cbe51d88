// Heap allocations per steady frame of the real game, headless: the home screen, the Sandbox and
// level 1 (skipped until it exists). A steady frame should allocate nothing.
#include "tests/support/game_fixture.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <string>

// Every heap allocation goes through malloc; glibc lets a program put its own in front.
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* memory, std::size_t size);

namespace {

std::atomic<long long> gAllocations{0};

} // namespace

extern "C" void* malloc(std::size_t size)
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

extern "C" void* calloc(std::size_t count, std::size_t size)
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* memory, std::size_t size)
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(memory, size);
}

namespace {

constexpr int kSettleFrames = 240;

void CountSteadyFrames(benchmark::State& state, testing_support::HeadlessGame& game)
{
    game.Step(kSettleFrames);
    const long long before = gAllocations.load();
    long long frames = 0;
    for (auto _ : state)
    {
        game.Step(1);
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(frames);
}

void HomeScreen(benchmark::State& state)
{
    testing_support::HeadlessGame game;
    if (!game.BootToHome())
    {
        state.SkipWithError("the home screen did not come");
        return;
    }
    CountSteadyFrames(state, game);
}

void Scene(benchmark::State& state, const std::string& name)
{
    testing_support::HeadlessGame game;
    if (game.Start(name) == nullptr)
    {
        state.SkipWithError(("no scene " + name).c_str());
        return;
    }
    CountSteadyFrames(state, game);
}

void Sandbox(benchmark::State& state)
{
    Scene(state, "Sandbox");
}

void Level01(benchmark::State& state)
{
    Scene(state, "Level01");
}

BENCHMARK(HomeScreen)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(Sandbox)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(Level01)->Unit(benchmark::kMicrosecond)->Iterations(600);

} // namespace
