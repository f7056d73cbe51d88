#!/usr/bin/env bash
# Regenerates every model of content/models/ (and the tests' fixture) from the scripts beside this
# file, with Blender 3.4 headless. Usage: tools/models/build.sh [NAME...] (all models by default).
# Needs: apt-get install blender python3-numpy. Building and playing the game never run this.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"

# model name -> the script that makes it
declare -A script=(
    [ball]=characters [ball_low]=characters [harvester]=characters [hammer]=characters [trigger]=characters [super]=characters
    [coin]=collectables [coin_low]=collectables [portal]=collectables
    [respawn_point]=bases [respawn_point_low]=bases [transformation_base]=bases [discovery_base]=bases
    [brick_grass]=bricks [brick_stone]=bricks [brick_wood]=bricks [brick_metal]=bricks [brick_sand]=bricks
    [brick_ice]=bricks [brick_brick]=bricks [brick_tile]=bricks
    [brick_grass_low]=bricks [brick_stone_low]=bricks [brick_wood_low]=bricks [brick_metal_low]=bricks
    [brick_sand_low]=bricks [brick_ice_low]=bricks [brick_brick_low]=bricks [brick_tile_low]=bricks
    [glass_frame]=glass_frame
    [island]=island [number_block]=island [rosette]=island
    [tree]=scenery [rock]=scenery [cloud]=scenery
    [scaled_block]=blocks [snake_block]=blocks [snake_head]=blocks
    [breakable_wall]=breakables [wall_chunk]=breakables [cube_chunk]=breakables [moving_cube]=breakables
    [turning_step]=breakables [turning_face]=breakables [game_hammer]=breakables [manure_box]=breakables
    [puzzle_tile]=puzzle [switch]=switches [gate]=switches [teleporter]=teleporters
    [canon]=canon [canon_starter]=canon [court_rail]=canon
    [drone]=drones [drone_station]=drones [paint_bomb]=drones [bomb_depot]=drones [splatter]=drones
    [flower]=drones [push_button]=drones
    [fly]=flies [fly_broken]=flies
    [gear_bumper]=gears [cage_bar]=gears [cage_rail]=gears
    [opponent]=opponents
    [model_fixture]=fixture
)

out_of() {
    if [ "$1" = model_fixture ]; then
        echo "$root/tests/engine/render/data/model_fixture.glb"
    else
        echo "$root/content/models/$1.glb"
    fi
}

names=("$@")
[ ${#names[@]} -eq 0 ] && names=("${!script[@]}")
command -v blender >/dev/null || { echo "blender is not installed (apt-get install blender python3-numpy)" >&2; exit 1; }

build_one() {
    local name="$1" out log
    out="$(out_of "$name")"
    log="$(mktemp)"
    if PYTHONPATH="$here" blender -b --factory-startup --python-exit-code 1 \
        --python "$here/${script[$name]}.py" -- "$out" >"$log" 2>&1; then
        echo "  $name -> ${out#"$root"/}"
    else
        echo "FAILED $name:" >&2
        tail -20 "$log" >&2
        rm -f "$log"
        return 1
    fi
    rm -f "$log"
}

failed=0
for name in "${names[@]}"; do
    [ -n "${script[$name]:-}" ] || { echo "unknown model: $name" >&2; failed=1; continue; }
    build_one "$name" &
    # A few at a time: the machine is shared.
    while [ "$(jobs -rp | wc -l)" -ge 4 ]; do wait -n || failed=1; done
done
while [ "$(jobs -rp | wc -l)" -gt 0 ]; do wait -n || failed=1; done
exit $failed
