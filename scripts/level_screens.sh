#!/usr/bin/env bash
# Screenshots of every level from its stored play: just after the ball is released, and halfway
# through the play. Usage: scripts/level_screens.sh BUILD_DIR [levelNN ...]
# Writes docs/screens/levels/levelNN_start.png and levelNN_play.png.
set -euo pipefail
build=$1
shift
source_dir=$(cd "$(dirname "$0")/.." && pwd)
out="$source_dir/docs/screens/levels"
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
    for play in "$source_dir"/content/replays/level[0-9][0-9].replay; do names+=("$(basename "$play" .replay)"); done
fi
release=360 # a little after a level started with --level lets the ball go
for name in "${names[@]}"; do
    # The script that made the play names its length ("--frames N").
    frames=$(grep -o -m1 -- '--frames [0-9]*' "$source_dir/content/replays/$name.script" | cut -d' ' -f2)
    middle=$(((release + frames) / 2))
    "$build/app/gribo" --offscreen --draw-only-screenshots --replay "$source_dir/content/replays/$name.replay" --frames $((middle + 1)) \
        --data-dir "$scratch/$name" --screenshot-at "$release:$out/${name}_start.png" \
        --screenshot-at "$middle:$out/${name}_play.png" 2>/dev/null
    echo "$name: frames $release and $middle of $frames"
done
