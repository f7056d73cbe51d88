#!/usr/bin/env bash
# The settings file from outside: stored replays and scripted runs play the same whatever the data
# folder's Settings.json holds, while a run on the devices follows it (inverted tilt rolls the ball
# the other way), and a damaged file is moved aside with the run going on.
set -euo pipefail
build=$1
gribo="$build/app/gribo"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
replays="$source_dir/content/replays"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

unusual='{"input": {"keys": {"sensitivity": 2.5, "smoothing": 0.8, "deadZone": 0.3},
                    "sensors": {"sensitivity": 0.5, "smoothing": 0.5, "deadZone": 0.2},
                    "gamepad": {"deadZone": 0.6}, "invertX": true, "invertY": true,
                    "stickOffset": [0.2, 0.1], "neutralTilt": [0.3, 0.2, -0.93]},
          "bindings": {"keys": {"Left": ["Right", "D"], "Right": ["Left", "A"], "Up": ["Down"],
                                "Down": ["Up"], "Fire1": ["Space"]},
                       "gamepad": {"Fire1": "X", "Push": "Y"}},
          "display": {"showFps": true, "fullscreen": true, "vsync": false, "pauseOnFocusLoss": true},
          "quality": "low"}'

for stored in "$replays/sandbox.replay" "$replays/level01.replay"; do
    data="$scratch/$(basename "$stored" .replay)"
    mkdir -p "$data"
    printf '%s\n' "$unusual" >"$data/Settings.json"
    "$gribo" --headless --replay "$stored" --data-dir "$data" 2>/dev/null ||
        { echo "$stored no longer matches with a settings file in its data folder" >&2; exit 1; }
done

# A script records the same replay with or without the file.
mkdir -p "$scratch/script"
printf '%s\n' "$unusual" >"$scratch/script/Settings.json"
"$gribo" --headless --scene Sandbox --frames 600 --script "$replays/sandbox.script" \
    --data-dir "$scratch/script" --record "$scratch/with.replay" 2>/dev/null
"$gribo" --headless --scene Sandbox --frames 600 --script "$replays/sandbox.script" \
    --record "$scratch/without.replay" 2>/dev/null
cmp "$scratch/with.replay" "$scratch/without.replay"

# On the (simulated) device the file applies: inverted X rolls the ball toward -x.
ball_x() {
    python3 - "$1" <<'PY'
import json, sys
state = json.load(open(sys.argv[1]))
print([o for s in state["scenes"] for o in s["objects"] if o["path"] == "Player"][0]["position"][0])
PY
}
mkdir -p "$scratch/plain" "$scratch/inverted"
printf '{"input": {"invertX": true}}\n' >"$scratch/inverted/Settings.json"
for run in plain inverted; do
    "$gribo" --headless --scene Sandbox --frames 200 --mobile --accel 0.5,0,-0.87 --data-dir "$scratch/$run" \
        --dump-state "$scratch/$run.json" 2>/dev/null
done
python3 - "$(ball_x "$scratch/plain.json")" "$(ball_x "$scratch/inverted.json")" <<'PY'
import sys
plain, inverted = float(sys.argv[1]), float(sys.argv[2])
assert plain > 0.5 and inverted < -0.5, (plain, inverted)
PY

# A damaged file: one warning, moved aside, the run goes on.
mkdir -p "$scratch/damaged"
printf '{"display": ' >"$scratch/damaged/Settings.json"
"$gribo" --headless --scene Sandbox --frames 10 --data-dir "$scratch/damaged" 2>"$scratch/damaged.log"
grep -q "Settings.json.damaged-1" "$scratch/damaged.log"
test -f "$scratch/damaged/Settings.json.damaged-1"
test ! -e "$scratch/damaged/Settings.json"
echo "settings replay checks passed"
