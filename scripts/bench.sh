#!/usr/bin/env bash
# Runs the speed benchmarks and prints the table of the speed goals with the machine's load.
#   scripts/bench.sh [BUILD_DIR] [BASE_BUILD_DIR]
# BUILD_DIR defaults to build/bench (configured and built if missing). With BASE_BUILD_DIR (a build
# of an older commit) every row is measured for both in the same run, the older first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/bench}
base=${2:-}
if [[ ! -x "$build/bench/bench_game_process" ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g" >/dev/null
    ninja -C "$build" -j6 >/dev/null
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

run() { # NAME BINARY [ENV...]: one benchmark program's results as JSON
    local name=$1 binary=$2
    shift 2
    if [[ -x "$binary" ]]; then
        env "$@" "$binary" --benchmark_format=json --benchmark_out="$out/$name.json" >/dev/null 2>&1 || true
    fi
}

echo "load before: $(uptime)"
for side in base new; do
    dir=$build
    program=$build/app/gribo
    if [[ $side == base ]]; then
        [[ -n $base ]] || continue
        dir=$base
        program=$base/app/gribo
    fi
    run "$side-process" "$build/bench/bench_game_process" GRIBO_BENCH_PROGRAM="$program"
    run "$side-physics" "$dir/bench/bench_physics_step"
    run "$side-allocations" "$dir/bench/bench_frame_allocations"
done
echo "load after:  $(uptime)"

python3 - "$out" "${base:+yes}" <<'PY'
import json, os, sys
out, with_base = sys.argv[1], bool(sys.argv[2])

def load(side):
    found = {}
    for part in ("process", "physics", "allocations"):
        path = os.path.join(out, f"{side}-{part}.json")
        if os.path.exists(path):
            for b in json.load(open(path))["benchmarks"]:
                found[b["name"].split("/iterations")[0].split("/manual_time")[0]] = b
    return found

sides = ([("before", load("base"))] if with_base else []) + [("now", load("new"))]

def value(results, name, counter, digits=0, suffix=""):
    b = results.get(name)
    if b is None or b.get("error_occurred") or counter not in b:
        return "n/a"
    return f"{b[counter]:.{digits}f}{suffix}"

rows = [
    ("boot screen drawn, CPU per frame", "Drawn/Boot/AllCores", "cpu_ms_per_frame", 1, " ms", "< 10 ms"),
    ("Sandbox drawn, all cores", "Drawn/Sandbox/AllCores", "fps", 0, " fps", ""),
    ("  CPU per frame", "Drawn/Sandbox/AllCores", "cpu_ms_per_frame", 0, " ms", ""),
    ("Sandbox drawn, 2 cores", "Drawn/Sandbox/TwoCores", "fps", 0, " fps", ""),
    ("Sandbox drawn, 2 cores, low quality", "Drawn/Sandbox/TwoCoresLow", "fps", 0, " fps", ""),
    ("level 1 drawn, all cores", "Drawn/Level01/AllCores", "fps", 0, " fps", ">= 60 fps"),
    ("level 1 drawn, 2 cores", "Drawn/Level01/TwoCores", "fps", 0, " fps", ">= 30 fps"),
    ("level 1 drawn, 2 cores, low quality", "Drawn/Level01/TwoCoresLow", "fps", 0, " fps", ">= 60 fps"),
    ("start-up to the first frame, 1 core, first run", "StartUp/FirstRun", "ms_to_first_frame", 0, " ms", "<= 300 ms"),
    ("start-up to the first frame, 1 core", "StartUp/Cached", "ms_to_first_frame", 0, " ms", "<= 150 ms"),
    ("100 s headless (6000 frames), 1 core, boot", "HundredSecondsHeadless/Boot", "times_real_time", 0, "x", ">= 200x"),
    ("100 s headless (6000 frames), 1 core, level 1", "HundredSecondsHeadless/Level01", "times_real_time", 0, "x", ">= 200x"),
    ("peak memory headless", "HundredSecondsHeadless/Boot", "peak_mb", 0, " MB", ""),
    ("peak memory offscreen (start-up)", "StartUp/Cached", "peak_mb", 0, " MB", "<= 120 MB"),
    ("peak memory offscreen (boot screen drawn)", "Drawn/Boot/AllCores", "peak_mb", 0, " MB", "<= 120 MB"),
    ("peak memory offscreen (Sandbox drawn)", "Drawn/Sandbox/AllCores", "peak_mb", 0, " MB", "<= 120 MB"),
    ("peak memory offscreen (level 1 drawn)", "Drawn/Level01/AllCores", "peak_mb", 0, " MB", "<= 120 MB"),
    ("peak memory offscreen, first run making the sound bank", "FirstRun/WholeBank", "peak_mb", 0, " MB", "<= 120 MB"),
    ("physics step, 400 bricks in a compound + 50 crates, tilting", "CompoundFloorTilting", "real_time", 0, " us", "<= 250 us"),
    ("physics step, 400 separate bricks + 50 crates, tilting", "SeparateBricksTilting", "real_time", 0, " us", ""),
    ("physics step, level 1, tilting", "Level01Tilting", "real_time", 0, " us", "<= 250 us"),
    ("heap allocations per steady frame, home screen", "HomeScreen", "allocations_per_frame", 2, "", "0"),
    ("heap allocations per steady frame, Sandbox", "Sandbox", "allocations_per_frame", 2, "", "0"),
    ("heap allocations per steady frame, level 1", "Level01", "allocations_per_frame", 2, "", "0"),
]
header = "| what | " + " | ".join(name for name, _ in sides) + " | goal |"
print(header)
print("|" + "---|" * (len(sides) + 2))
for label, name, counter, digits, suffix, goal in rows:
    cells = [value(results, name, counter, digits, suffix) for _, results in sides]
    print(f"| {label} | " + " | ".join(cells) + f" | {goal} |")
PY
