#!/usr/bin/env bash
# The game's flow from outside, headless with scripted clicks: boot, play, the home screen, the map
# and back home; the way to the map with a gamepad alone; and a device without a gyroscope, which stops at the boot screen and saves nothing.
set -euo pipefail
build=$1
gribo="$build/app/gribo"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Window fractions (origin top left) of the buttons on the portrait canvas.
play="0.5,0.78"
home_map="0.5,0.695"
map_back="0.139,0.078"

check() {
    python3 - "$@" <<'PY'
import json, sys
state = json.load(open(sys.argv[1]))
scenes = {s["name"]: {o["path"]: o for o in s["objects"]} for s in state["scenes"]}
def active(scene, path):
    return scenes[scene][path]["activeInHierarchy"]
def manager(field):
    for c in scenes["MainUI"]["GameManager"]["components"]:
        if c["type"] == "GameManager":
            return c[field]
for expression in sys.argv[2:]:
    assert eval(expression), expression + "\n  scenes: " + ", ".join(scenes)
PY
}

"$gribo" --headless --frames 620 --data-dir "$scratch/a" --click 60:$play --click 460:$home_map \
    --dump-state "$scratch/map.json"
check "$scratch/map.json" 'list(scenes) == ["Boot", "MainUI", "Map"]' 'manager("currentState") == "Map"' \
    'not active("Boot", "BootCanvas")'
test -f "$scratch/a/PlayerData.dat"

"$gribo" --headless --frames 960 --data-dir "$scratch/b" --click 60:$play --click 460:$home_map \
    --click 700:$map_back --dump-state "$scratch/home.json"
check "$scratch/home.json" 'list(scenes) == ["Boot", "MainUI"]' 'manager("currentState") == "Home"' \
    'active("MainUI", "MainUICanvas/Home")'

# The pad alone: down shows the focus on the boot screen's play and A presses it; at home up puts
# the focus on the map button (the top one) and A presses it.
cat >"$scratch/pad.script" <<'SCRIPT'
frames 60-61: pad Down
frames 70-71: pad A
frames 440-441: pad Up
frames 460-461: pad A
SCRIPT
"$gribo" --headless --frames 620 --data-dir "$scratch/d" --script "$scratch/pad.script" \
    --dump-state "$scratch/pad.json"
check "$scratch/pad.json" 'list(scenes) == ["Boot", "MainUI", "Map"]' 'manager("currentState") == "Map"'

"$gribo" --headless --frames 120 --mobile --without-gyroscope --data-dir "$scratch/c" --click 60:$play \
    --dump-state "$scratch/device.json"
check "$scratch/device.json" 'list(scenes) == ["Boot"]' 'active("Boot", "BootCanvas/Face")' \
    'not active("Boot", "BootCanvas/BtnPlay")'
test ! -e "$scratch/c/PlayerData.dat"
echo "gribo flow walk: ok"
