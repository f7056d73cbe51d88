#!/usr/bin/env bash
# The gribo program from outside: a headless run writes a valid state dump; bad options are refused
# with one line and exit code 2.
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

"$gribo" --help | grep -q -- "--dump-state"
echo "gribo command line: ok"
