// The whole program as a player starts it, one child process per measurement: drawing cost of a
// scene (processor time per frame and frames per second, offscreen at 540 x 960), start-up to the
// first frame (without the game's sound cache and with it; the drivers' shader caches filled), a first
// run that makes the whole sound bank, a 100-second headless run, and each run's peak memory. Cores: 0 = all
// the machine's, n = the first n (LP_NUM_THREADS=n as well). GRIBO_BENCH_PROGRAM runs another build of the
// program (to compare with an older commit).
#include <benchmark/benchmark.h>

#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct RunResult
{
    bool ok = false;
    double wallSeconds = 0.0;
    double cpuSeconds = 0.0;
    double peakMegabytes = 0.0;
};

std::string Program()
{
    const char* other = std::getenv("GRIBO_BENCH_PROGRAM");
    return other != nullptr && other[0] != '\0' ? other : GRIBO_PROGRAM;
}

/// A scratch home for the runs: its own data folder and sound cache.
std::string Scratch(const std::string& name)
{
    const std::string path = std::filesystem::temp_directory_path().string() + "/gribo-bench-" +
                             std::to_string(::getpid()) + "-" + name;
    std::filesystem::create_directories(path);
    return path;
}

RunResult Run(std::vector<std::string> arguments, int cores, const std::string& home)
{
    arguments.insert(arguments.begin(), Program());
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0)
    {
        if (cores > 0)
        {
            cpu_set_t set;
            CPU_ZERO(&set);
            for (int cpu = 0; cpu < cores; ++cpu)
            {
                CPU_SET(cpu, &set);
            }
            sched_setaffinity(0, sizeof(set), &set);
            ::setenv("LP_NUM_THREADS", std::to_string(cores).c_str(), 1);
        }
        ::setenv("XDG_CACHE_HOME", (home + "/cache").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
        if (std::freopen("/dev/null", "w", stdout) == nullptr ||
            std::freopen("/dev/null", "w", stderr) == nullptr)
        {
            std::_Exit(127);
        }
        std::vector<char*> argv;
        for (std::string& argument : arguments)
        {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        std::_Exit(127);
    }
    RunResult result;
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child)
    {
        return result;
    }
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    result.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    result.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

std::vector<std::string> DrawArguments(const std::string& scene, const std::string& quality, int frames)
{
    std::vector<std::string> arguments = {"--offscreen", "--frames", std::to_string(frames)};
    if (!scene.empty())
    {
        arguments.insert(arguments.end(), {"--scene", scene});
    }
    if (!quality.empty())
    {
        arguments.insert(arguments.end(), {"--quality", quality});
    }
    return arguments;
}

// Two runs that differ only in their frame count: the difference is the cost of the frames alone.
void Drawn(benchmark::State& state, const std::string& scene, const std::string& quality, int cores)
{
    constexpr int kShort = 30;
    constexpr int kLong = 330;
    const std::string home = Scratch("drawn");
    Run(DrawArguments(scene, quality, 2), cores, home); // fills the caches (sounds from the second frame on)
    for (auto _ : state)
    {
        const RunResult few = Run(DrawArguments(scene, quality, kShort), cores, home);
        const RunResult many = Run(DrawArguments(scene, quality, kLong), cores, home);
        if (!few.ok || !many.ok)
        {
            state.SkipWithError("the program failed (an unknown scene or option?)");
            break;
        }
        const double frames = kLong - kShort;
        state.SetIterationTime((many.wallSeconds - few.wallSeconds) / frames);
        state.counters["cpu_ms_per_frame"] = (many.cpuSeconds - few.cpuSeconds) / frames * 1000.0;
        state.counters["fps"] = frames / std::max(1e-9, many.wallSeconds - few.wallSeconds);
        state.counters["peak_mb"] = many.peakMegabytes;
    }
    std::filesystem::remove_all(home);
}

void StartUp(benchmark::State& state, bool cached)
{
    const std::string home = Scratch("start");
    // The drivers' caches stay filled: a first run is one without the game's sound cache.
    Run({"--offscreen", "--frames", "2"}, 1, home);
    for (auto _ : state)
    {
        if (!cached)
        {
            std::filesystem::remove_all(home + "/cache/gribo");
        }
        const RunResult run = Run({"--offscreen", "--frames", "1"}, 1, home);
        if (!run.ok)
        {
            state.SkipWithError("the program failed");
            break;
        }
        state.SetIterationTime(run.wallSeconds);
        state.counters["ms_to_first_frame"] = run.wallSeconds * 1000.0;
        state.counters["peak_mb"] = run.peakMegabytes;
    }
    std::filesystem::remove_all(home);
}

// A first run on all cores, long enough for the whole sound bank to be made and cached while the
// boot screen shows: the run's peak memory holds the synthesis and every clip.
void FirstRunWholeBank(benchmark::State& state)
{
    const std::string home = Scratch("first");
    Run({"--offscreen", "--frames", "2"}, 0, home);
    for (auto _ : state)
    {
        std::filesystem::remove_all(home + "/cache/gribo");
        const RunResult run = Run({"--offscreen", "--frames", "300"}, 0, home);
        if (!run.ok || !std::filesystem::exists(home + "/cache/gribo/sound-bank.bin"))
        {
            state.SkipWithError("the program failed or cached no sound bank");
            break;
        }
        state.SetIterationTime(run.wallSeconds);
        state.counters["peak_mb"] = run.peakMegabytes;
    }
    std::filesystem::remove_all(home);
}

void HundredSecondsHeadless(benchmark::State& state, const std::string& scene)
{
    const std::string home = Scratch("headless");
    std::vector<std::string> arguments = {"--headless", "--frames", "6000"};
    if (!scene.empty())
    {
        arguments.insert(arguments.end(), {"--scene", scene});
    }
    for (auto _ : state)
    {
        const RunResult run = Run(arguments, 1, home);
        if (!run.ok)
        {
            state.SkipWithError("the program failed (an unknown scene?)");
            break;
        }
        state.SetIterationTime(run.wallSeconds);
        state.counters["times_real_time"] = 100.0 / run.wallSeconds;
        state.counters["cpu_s"] = run.cpuSeconds;
        state.counters["peak_mb"] = run.peakMegabytes;
    }
    std::filesystem::remove_all(home);
}

void Register()
{
    struct DrawCase
    {
        const char* name;
        const char* scene;
        const char* quality;
        int cores;
    };
    const DrawCase cases[] = {
        {"Drawn/Boot/AllCores", "", "", 0},
        {"Drawn/Sandbox/AllCores", "Sandbox", "", 0},
        {"Drawn/Sandbox/TwoCores", "Sandbox", "", 2},
        {"Drawn/Sandbox/TwoCoresLow", "Sandbox", "low", 2},
        {"Drawn/Level01/AllCores", "Level01", "", 0},
        {"Drawn/Level01/TwoCores", "Level01", "", 2},
        {"Drawn/Level01/TwoCoresLow", "Level01", "low", 2},
    };
    for (const DrawCase& c : cases)
    {
        const std::string scene = c.scene;
        const std::string quality = c.quality;
        const int cores = c.cores;
        benchmark::RegisterBenchmark(c.name,
                                     [=](benchmark::State& state) { Drawn(state, scene, quality, cores); })
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("StartUp/FirstRun", [](benchmark::State& state) { StartUp(state, false); })
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("StartUp/Cached", [](benchmark::State& state) { StartUp(state, true); })
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FirstRun/WholeBank", FirstRunWholeBank)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    for (const char* scene : {"", "Level01"})
    {
        const std::string name = std::string("HundredSecondsHeadless/") + (scene[0] == '\0' ? "Boot" : scene);
        const std::string chosen = scene;
        benchmark::RegisterBenchmark(name.c_str(),
                                     [=](benchmark::State& state) { HundredSecondsHeadless(state, chosen); })
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
}

const bool kRegistered = (Register(), true);

} // namespace
