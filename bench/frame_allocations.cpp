// Heap allocations per steady frame of the real game, headless: the home screen, the Sandbox and
// level 1 (skipped until it exists). A steady frame should allocate nothing.
#include "bench/support/allocation_count.h"
#include "tests/support/game_fixture.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

namespace {

// Frames played before counting begins, so allocations from loading and first use stay out of the
// result.
constexpr int kSettleFrames = 240;

// The game must already be in the scene to be measured; both callers skip and return when it is
// not.
void CountSteadyFrames(benchmark::State& state, testing_support::HeadlessGame& game)
{
    game.Step(kSettleFrames);
    const long long before = bench::MallocCount();
    long long frames = 0;
    for (auto _ : state)
    {
        game.Step(1);
        ++frames;
    }
    // The right side is evaluated before the counter's entry is created, so that entry's own
    // allocation is not counted. 1,200 allocations over 600 frames give 2.0.
    state.counters["allocations_per_frame"] =
        static_cast<double>(bench::MallocCount() - before) / static_cast<double>(frames);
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

// An unknown name only skips this benchmark, and the others still run.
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

// The fixed count makes each run measure the same 600 frames after settling, instead of a number
// chosen from the machine's speed.
BENCHMARK(HomeScreen)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(Sandbox)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(Level01)->Unit(benchmark::kMicrosecond)->Iterations(600);

} // namespace
