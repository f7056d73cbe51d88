#!/usr/bin/env bash
# The gribo program from outside: a headless run writes a valid state dump; bad options (outputs
# that cannot be written and scripted frames past the end included) are refused before the first
# frame with one line and exit code 2; a windowed run without a display stops at once with exit 1.
set -euo pipefail
build=$1
gribo="$build/app/gribo"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$gribo" --headless --frames 600 --seed 7 --data-dir "$scratch/data" --dump-state "$scratch/state.json"
python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); assert d["frame"]==600, d["frame"]; assert abs(d["gameTime"]-10.0)<1e-6' \
    "$scratch/state.json"

expect_refused() {
    local status=0
    "$gribo" "$@" 2>"$scratch/err" >/dev/null || status=$?
    if [ "$status" -ne 2 ] || [ "$(wc -l <"$scratch/err")" -ne 1 ]; then
        echo "gribo $* exited $status with: $(cat "$scratch/err")" >&2
        exit 1
    fi
}
expect_refused --bogus
expect_refused --frames
expect_refused --frames -3
expect_refused --seed abc
expect_refused --click 0:0.5,0.5
expect_refused --click 3:1.5,0.5
expect_refused --accel 1,2
expect_refused --headless --offscreen
expect_refused --headless --scene NoSuchScene
expect_refused --headless --frames 0
expect_refused --scene --headless
expect_refused --headless --hold Jump=1
expect_refused --offscreen --frames 10 --screenshot-at 500:"$scratch/late.png"
expect_refused --headless --frames 10 --click 11:0.5,0.5
expect_refused --offscreen --frames 2 --screenshot "$scratch/no/such/folder/shot.png"
expect_refused --offscreen --frames 2 --screenshot "$scratch"
expect_refused --headless --frames 2 --audio-wav "$scratch/no/such/folder/sound.wav"
expect_refused --headless --frames 2 --dump-state /proc/no-such-folder/state.json
expect_refused --headless --frames 2 --draw-only-screenshots
expect_refused --offscreen --frames 2 --draw-only-screenshots
expect_refused --offscreen --draw-only-screenshots --screenshot "$scratch/endless.png"
test ! -e "$scratch/late.png"

# Drawing only the saved frames gives the same pictures as drawing every frame.
"$gribo" --offscreen --scene Sandbox --frames 40 --hold Horizontal=1 --data-dir "$scratch/every" \
    --screenshot-at 25:"$scratch/every25.png" --screenshot "$scratch/every40.png" 2>/dev/null
"$gribo" --offscreen --scene Sandbox --frames 40 --hold Horizontal=1 --data-dir "$scratch/only" --draw-only-screenshots \
    --screenshot-at 25:"$scratch/only25.png" --screenshot "$scratch/only40.png" 2>/dev/null
cmp "$scratch/every25.png" "$scratch/only25.png"
cmp "$scratch/every40.png" "$scratch/only40.png"

# No display: one line naming the ways to run without one, exit code 1, at once.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY "$gribo" --frames 100000 --data-dir "$scratch/nodisplay" \
    --screenshot "$scratch/nodisplay.png" 2>"$scratch/err" >/dev/null || status=$?
if [ "$status" -ne 1 ] || ! grep -q -- "--offscreen" "$scratch/err" || ! grep -q -- "--headless" "$scratch/err"; then
    echo "a windowed run without a display exited $status with: $(cat "$scratch/err")" >&2
    exit 1
fi
test ! -e "$scratch/nodisplay.png"

# The content folder is found next to the program, wherever it was put, or given with --content-dir.
mkdir -p "$scratch/moved/bin"
cp "$gribo" "$scratch/moved/bin/gribo"
status=0
"$scratch/moved/bin/gribo" --headless --frames 2 --data-dir "$scratch/m" 2>"$scratch/err" || status=$?
if [ "$status" -ne 1 ] || ! grep -q "$scratch/moved/content" "$scratch/err"; then
    echo "without content the program exited $status with: $(cat "$scratch/err")" >&2
    exit 1
fi
content=$(realpath "$build/content")
"$scratch/moved/bin/gribo" --headless --frames 2 --data-dir "$scratch/m" --content-dir "$content" 2>/dev/null
mkdir -p "$scratch/moved/share/gribo"
ln -s "$content" "$scratch/moved/share/gribo/content"
"$scratch/moved/bin/gribo" --headless --frames 2 --data-dir "$scratch/m" 2>/dev/null
expect_refused --headless --frames 2 --content-dir "$scratch/no-such-content"

"$gribo" --help | grep -q -- "--dump-state"
echo "gribo command line: ok"
