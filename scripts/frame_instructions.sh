#!/usr/bin/env bash
# Counts what one drawn frame of a scene costs the software renderer, in instructions: those of its
# compiled shaders and those of the driver itself. Counted by callgrind, so the figures repeat on
# a busy machine where frame rates do not: the way to compare two builds by a few percent.
#   scripts/frame_instructions.sh BUILD_DIR [SCENE] [QUALITY]   (defaults: Level01, low)
# Draws the scene offscreen to frame 5 and to frame 15 and prints the difference per frame. Takes
# a few minutes: the program runs some fifty times slower under callgrind.
set -euo pipefail
build=${1:?usage: scripts/frame_instructions.sh BUILD_DIR [SCENE] [QUALITY]}
scene=${2:-Level01}
quality=${3:-low}
program=$build/app/gribo
if ! command -v valgrind >/dev/null; then
    echo "needs valgrind: scripts/deps.sh installs it" >&2
    exit 1
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_CACHE_HOME=$scratch/cache
# The sound bank is synthesised once, at full speed, so that neither counted run makes it.
"$program" --offscreen --frames 1 --data-dir "$scratch/warm" >/dev/null 2>&1

count() { # FRAMES
    LP_NUM_THREADS=2 valgrind --tool=callgrind --smc-check=all --callgrind-out-file="$scratch/$1.out" \
        "$program" --offscreen --data-dir "$scratch/data$1" --scene "$scene" --frames "$1" \
        --quality "$quality" >"$scratch/$1.log" 2>&1
}
count 5 &
count 15 &
wait

python3 - "$scratch" "$scene" "$quality" <<'PY'
import collections, re, subprocess, sys
scratch, scene, quality = sys.argv[1:]

def by_object(frames):
    listing = subprocess.run(["callgrind_annotate", "--threshold=100", f"{scratch}/{frames}.out"],
                             capture_output=True, text=True, check=True).stdout
    totals = collections.Counter()
    for line in listing.splitlines():
        match = re.match(r"\s*([\d,]+) \([^)]*\)\s+.*\[([^\]]*)\]\s*$", line)
        if match:
            where = match.group(2)
            name = "shaders" if where == "???" else ("driver" if "_dri.so" in where else "other")
            totals[name] += int(match.group(1).replace(",", ""))
    return totals

first, last = by_object(5), by_object(15)
per_frame = {name: (last[name] - first[name]) / 10 / 1e6 for name in ("shaders", "driver")}
print(f"{scene} at {quality}, per frame: shaders {per_frame['shaders']:.0f} M, "
      f"driver {per_frame['driver']:.0f} M, together {sum(per_frame.values()):.0f} M instructions")
PY
