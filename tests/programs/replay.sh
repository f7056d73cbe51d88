#!/usr/bin/env bash
# Recorded runs from outside: a scripted Sandbox run replays to the same final state, headless and
# offscreen, and a pad-driven menu run too; the stored replays still match this build and the scripts beside them; a changed
# fingerprint stops the run at its second with exit code 1; damaged files, bad scripts and options
# a replay cannot take are refused with one line and exit code 2.
set -euo pipefail
build=$1
gribo="$build/app/gribo"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
replays="$source_dir/content/replays"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Record, replay, compare the final states.
"$gribo" --headless --scene Sandbox --frames 600 --script "$replays/sandbox.script" \
    --record "$scratch/run.replay" --dump-state "$scratch/recorded.json" 2>/dev/null
"$gribo" --headless --replay "$scratch/run.replay" --dump-state "$scratch/replayed.json" 2>/dev/null
cmp "$scratch/recorded.json" "$scratch/replayed.json"
"$gribo" --offscreen --replay "$scratch/run.replay" --dump-state "$scratch/offscreen.json" 2>/dev/null
cmp "$scratch/recorded.json" "$scratch/offscreen.json"
# The run moved the ball: the script did something.
python3 - "$scratch/recorded.json" <<'PY'
import json, sys
state = json.load(open(sys.argv[1]))
player = [o for s in state["scenes"] for o in s["objects"] if o["path"] == "Player"][0]
assert abs(player["position"][0]) + abs(player["position"][2]) > 0.5, player["position"]
PY

# A run of the menus driven by the pad alone (Start and the d-pad included) replays to the same state.
"$gribo" --headless --frames 900 --data-dir "$scratch/pad-a" --script "$source_dir/docs/screens/pad_walk.script" \
    --record "$scratch/pad.replay" --dump-state "$scratch/pad-recorded.json" 2>/dev/null
"$gribo" --headless --data-dir "$scratch/pad-b" --replay "$scratch/pad.replay" \
    --dump-state "$scratch/pad-replayed.json" 2>/dev/null
cmp "$scratch/pad-recorded.json" "$scratch/pad-replayed.json"

# Every stored replay plays on this build and is what its script records.
for stored in "$replays"/*.replay; do
    name=$(basename "$stored" .replay)
    if ! "$gribo" --headless --replay "$stored" 2>"$scratch/err"; then
        echo "content/replays/$name.replay no longer matches the simulation: $(cat "$scratch/err")" >&2
        echo "if the change is meant, record it again (see docs/replays.md)" >&2
        exit 1
    fi
done
cmp "$replays/sandbox.replay" "$scratch/run.replay" || {
    echo "content/replays/sandbox.replay is not what sandbox.script records; record it again" >&2
    exit 1
}

# A build that simulates differently: one fingerprint changed, the file otherwise sound.
python3 - "$scratch/run.replay" "$scratch/diverged.replay" <<'PY'
import sys
data = bytearray(open(sys.argv[1], "rb").read())
count = 10                                   # 600 frames, one fingerprint a second
third = len(data) - 8 - (count - 2) * 8      # the first byte of the third fingerprint
data[third] ^= 0x01
h = 0xcbf29ce484222325
for b in data[:-8]:
    h = ((h ^ b) * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
data[-8:] = h.to_bytes(8, "little")
open(sys.argv[2], "wb").write(data)
PY
status=0
"$gribo" --headless --replay "$scratch/diverged.replay" 2>"$scratch/err" >/dev/null || status=$?
grep -v '^\[' "$scratch/err" >"$scratch/lines" || true
if [ "$status" -ne 1 ] || [ "$(wc -l <"$scratch/lines")" -ne 1 ] || ! grep -q "diverged at second 3 " "$scratch/lines"; then
    echo "a diverging replay exited $status with: $(cat "$scratch/err")" >&2
    exit 1
fi

expect_refused() {
    local status=0
    "$gribo" "$@" 2>"$scratch/err" >/dev/null || status=$?
    if [ "$status" -ne 2 ] || [ "$(wc -l <"$scratch/err")" -ne 1 ]; then
        echo "gribo $* exited $status with: $(cat "$scratch/err")" >&2
        exit 1
    fi
}
# Damaged files: a changed byte, a cut, something else entirely, nothing at all.
python3 -c 'import sys; d=bytearray(open(sys.argv[1],"rb").read()); d[len(d)-12]^=0xff; open(sys.argv[2],"wb").write(d)' \
    "$scratch/run.replay" "$scratch/flipped.replay"
head -c 100 "$scratch/run.replay" >"$scratch/cut.replay"
printf 'frames 1-10: hold Horizontal=1\n' >"$scratch/text.replay"
for damaged in flipped cut text; do
    expect_refused --headless --replay "$scratch/$damaged.replay"
done
expect_refused --headless --replay "$scratch/missing.replay"
grep -q "damaged" "$scratch/err" || grep -q "no such file" "$scratch/err"

# A replay takes its start from its file.
expect_refused --headless --replay "$scratch/run.replay" --seed 3
expect_refused --headless --replay "$scratch/run.replay" --scene Sandbox
expect_refused --headless --replay "$scratch/run.replay" --level 1
expect_refused --headless --replay "$scratch/run.replay" --record "$scratch/again.replay"
expect_refused --headless --script "$replays/sandbox.script" --tilt-with-mouse

# Bad scripts name their line.
bad_script() {
    printf '# a script\n%s\n' "$1" >"$scratch/bad.script"
    expect_refused --headless --scene Sandbox --frames 1 --script "$scratch/bad.script"
    grep -q "bad.script:2: " "$scratch/err" || { echo "no line number in: $(cat "$scratch/err")" >&2; exit 1; }
}
bad_script 'frames 10-5: hold Horizontal=1'
bad_script 'frame 0: hop'
bad_script 'frames 1-3: hold Jump=1'
bad_script 'frames 1-3: click 0.5,0.5'
bad_script 'frame 4: click 1.5,0.5'
bad_script 'frame 4: tilt 1,2'
bad_script 'frame 4: key Tab'
bad_script 'frame 4: pad Select'
bad_script 'frame 4: pad stick 2,0'
bad_script 'frame 4: dance'
bad_script 'hold Horizontal=1'
expect_refused --headless --script "$scratch/no-such.script"
echo "replays: ok"
