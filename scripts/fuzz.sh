#!/usr/bin/env bash
# Builds the save-file reader fuzzer and runs it. A single allocation above 16 MB counts as a
# failure: no length in a save file may size an allocation unchecked.
#   scripts/fuzz.sh [SECONDS]     default 180; the corpus stays in build/fuzz/corpus between runs
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build/fuzz
seconds=${1:-180}
mkdir -p "$out/corpus" "$out/seeds"

sources=(
    fuzz/save_file_fuzz.cpp
    game/progress/nrbf_format.cpp
    game/progress/nrbf_reader.cpp
    game/progress/nrbf_writer.cpp
    game/progress/save_file_common.cpp
    game/progress/player_save_file.cpp
    game/progress/level_played_save_file.cpp
)
cd "$root"
clang++ -std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined \
    -fno-sanitize-recover=undefined -I"$root" "${sources[@]}" -o "$out/save_file_fuzz"

# Seeds: the golden files, from their annotated hex (two hex digits a byte, "text", '#' comments).
for golden in tests/game/progress/golden/*.hex; do
    perl -ne 's/#.*//; while (/"([^"]*)"|([0-9A-Fa-f]{2})/g) { print defined $1 ? $1 : chr(hex $2) }' \
        "$golden" > "$out/seeds/$(basename "$golden" .hex)"
done

"$out/save_file_fuzz" -max_total_time="$seconds" -print_final_stats=1 -malloc_limit_mb=16 -dict=fuzz/save_files.dict \
    "$out/corpus" "$out/seeds"
