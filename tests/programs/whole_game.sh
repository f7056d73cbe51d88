#!/usr/bin/env bash
# The whole game as one player plays it: every level's stored play, in level order, in one fresh
# data folder; then the map, reached through the menus, shows every island won with no character
# missing, and the save holds every character found.
set -euo pipefail
build=$1
gribo="$build/app/gribo"
save="$build/app/gribo-save"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
data="$scratch/data"

plays=("$source_dir"/content/replays/level[0-9][0-9].replay)
for play in "${plays[@]}"; do
    "$gribo" --headless --replay "$play" --data-dir "$data" 2>"$scratch/play.err" ||
        { echo "$(basename "$play") did not replay in the shared data folder:" >&2; cat "$scratch/play.err" >&2; exit 1; }
done

# Boot, play, the home screen's map button (window fractions from the top left).
"$gribo" --headless --frames 620 --data-dir "$data" --click 60:0.5,0.78 --click 460:0.5,0.695 \
    --dump-state "$scratch/map.json" 2>/dev/null
"$save" dump "$data/PlayerData.dat" >"$scratch/player.json"

python3 - "$scratch/map.json" "$scratch/player.json" "${#plays[@]}" <<'PY'
import json, re, sys
state, player, played = json.load(open(sys.argv[1])), json.load(open(sys.argv[2])), int(sys.argv[3])
scenes = {s["name"]: {o["path"]: o for o in s["objects"]} for s in state["scenes"]}
assert "Map" in scenes, "the map did not open: " + ", ".join(scenes)
islands = sorted({int(m.group(1)) for p in scenes["Map"] for m in [re.fullmatch(r"Islands/Island(\d+)", p)] if m})
assert islands == list(range(1, played + 1)), f"{played} levels played, islands {islands}"
def active(path):
    return scenes["Map"][path]["activeInHierarchy"]
for n in islands:
    assert active(f"Islands/Island{n}"), f"island {n} is not shown"
    assert active(f"Islands/Island{n}/Body/Trophy"), f"island {n} is not won"
    assert not active(f"Islands/Island{n}/Body/RequiredSign"), f"island {n} still asks for a character"
for character in ("harvester", "hammer", "trigger", "super"):
    assert player[f"m_{character}Found"] == 1, character + " not found"
records = {r[0]: r for r in player["m_levels"]}
assert all(records[n - 1][2] > 0 for n in islands), records  # every level has its score saved
PY
echo "whole game: ${#plays[@]} levels won in one data folder, every character found"
