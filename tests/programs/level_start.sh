#!/usr/bin/env bash
# Levels from the command line: --level N goes through boot, the main UI and the level's transition
# with no click, and a recorded level run replays to the same state; --level refuses a level that
# does not exist; --check-level gives each file's verdict and exit code 0 or 1;
# --write-tiled-project writes the editor's files.
set -euo pipefail
build=$1
gribo="$build/app/gribo"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

printf 'frames 200-400: tilt 0.3,0.2,-0.93\nframe 500: hop\n' >"$scratch/level.script"
"$gribo" --headless --level 1 --frames 900 --data-dir "$scratch/data" --script "$scratch/level.script" \
    --record "$scratch/level.replay" --dump-state "$scratch/level.json" 2>/dev/null
python3 - "$scratch/level.json" <<'PY'
import json, sys
state = json.load(open(sys.argv[1]))
names = [s["name"] for s in state["scenes"]]
assert names == ["Boot", "MainUI", "Level01"], names
assert [s["name"] for s in state["scenes"] if s["active"]] == ["Level01"]
manager = [c for s in state["scenes"] for o in s["objects"] for c in o["components"] if c["type"] == "GameManager"][0]
assert manager["currentState"] == "Level", manager
music = {o["path"]: c["isPlaying"] for s in state["scenes"] for o in s["objects"] for c in o["components"]
         if c["type"] == "AudioSource" and o["path"].startswith("AudioManager/Music")}
assert music["AudioManager/MusicOther"] and not music["AudioManager/MusicMain"], music
PY
"$gribo" --headless --replay "$scratch/level.replay" --dump-state "$scratch/replayed.json" 2>/dev/null
cmp "$scratch/level.json" "$scratch/replayed.json"

expect_exit() {
    local expected=$1
    shift
    local status=0
    "$gribo" "$@" >"$scratch/out" 2>"$scratch/err" || status=$?
    if [ "$status" -ne "$expected" ]; then
        echo "gribo $* exited $status, not $expected: $(cat "$scratch/out" "$scratch/err")" >&2
        exit 1
    fi
}
expect_exit 2 --headless --level 99
grep -q "no such level" "$scratch/err"
[ "$(wc -l <"$scratch/err")" -eq 1 ]
expect_exit 2 --headless --level 0
expect_exit 2 --headless --level 1 --scene Sandbox

expect_exit 0 --check-level "$source_dir"/content/levels/*.tmj
grep -q "level01.tmj: ok" "$scratch/out"
printf '{"type": "map", "width": 3}' >"$scratch/broken.tmj"
expect_exit 1 --check-level "$source_dir/content/levels/level01.tmj" "$scratch/broken.tmj"
grep -q "broken.tmj" "$scratch/out"
expect_exit 2 --check-level

mkdir "$scratch/project"
expect_exit 0 --write-tiled-project "$scratch/project"
[ -n "$(ls "$scratch/project")" ]
echo "levels from the command line: ok"
