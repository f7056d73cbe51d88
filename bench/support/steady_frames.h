// The measured part of a headless level bench: a warm-up, then one call of `advance` per benchmark
// iteration, reported as times faster than real time on this process's CPU and as allocations
// per frame (operator new, and every malloc with the physics library's).
#pragma once

#include "bench/support/allocation_count.h"
#include "tests/support/game_fixture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <ctime>

namespace bench {

inline double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

template <class Advance>
void RunSteadyFrames(benchmark::State& state, Advance&& advance, int warmUpFrames = 120)
{
    for (int i = 0; i < warmUpFrames; ++i)
    {
        advance();
    }
    const long long newsStart = NewCount();
    const long long mallocsStart = MallocCount();
    const double cpuStart = ProcessCpuSeconds();
    for (auto _ : state)
    {
        advance();
    }
    const double frames = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    const double cpu = ProcessCpuSeconds() - cpuStart;
    state.counters["times_real_time"] = frames * testing_support::HeadlessGame::kFrame / std::max(cpu, 1e-9);
    state.counters["mallocs_per_frame"] = static_cast<double>(MallocCount() - mallocsStart) / frames;
    state.counters["allocs_per_frame"] = static_cast<double>(NewCount() - newsStart) / frames;
}

} // namespace bench
