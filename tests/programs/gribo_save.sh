#!/usr/bin/env bash
# gribo-save from outside: JSON written to a save file dumps back the same; a damaged file is
# refused with exit code 1 and a message naming it; while a game holds the data folder, a second
# game and gribo-save write both refuse it.
set -euo pipefail
build=$1
tool="$build/app/gribo-save"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

player='{"m_masterVolume":-6.5,"m_effectsVolume":0.0,"m_musicVolume":-3.0,"m_harvesterFound":1,"m_hammerFound":0,"m_triggerFound":0,"m_superFound":0,"m_restartsNumber":2,"m_playedLevel":3,"m_levels":[[0,1,5,0,0],[3,1,2,1,0]]}'
echo "$player" | "$tool" write player "$scratch/PlayerData.dat"
"$tool" check "$scratch/PlayerData.dat" >/dev/null
python3 - "$player" "$("$tool" dump "$scratch/PlayerData.dat")" <<'PY'
import json, sys
assert json.loads(sys.argv[1]) == json.loads(sys.argv[2]), sys.argv[2]
PY

echo '{"m_grabbedCoins":[1,2],"m_foundPortals":[],"m_finishedMinigames":[4]}' | "$tool" write level "$scratch/LevelPlayedData3.dat"
"$tool" dump "$scratch/LevelPlayedData3.dat" | python3 -c 'import json,sys; assert json.load(sys.stdin)["m_grabbedCoins"]==[1,2]'

head -c 60 "$scratch/PlayerData.dat" >"$scratch/cut.dat"
status=0
"$tool" check "$scratch/cut.dat" 2>"$scratch/err" || status=$?
[ "$status" -eq 1 ] && grep -q "cut.dat" "$scratch/err"
status=0
echo '{"m_levels": 3}' | "$tool" write player "$scratch/x.dat" 2>/dev/null || status=$?
[ "$status" -eq 1 ] && [ ! -e "$scratch/x.dat" ]
mkdir "$scratch/held"
"$build/app/gribo" --headless --frames 100000 --data-dir "$scratch/held" 2>/dev/null &
game=$!
trap 'kill $game 2>/dev/null || true; rm -rf "$scratch"' EXIT
for _ in $(seq 100); do
    [ -e "$scratch/held/PlayerData.dat" ] && break
    sleep 0.1
done
status=0
echo "$player" | "$tool" write player "$scratch/held/PlayerData.dat" 2>"$scratch/err" || status=$?
[ "$status" -eq 1 ] && grep -q "another game is running" "$scratch/err"
status=0
"$build/app/gribo" --headless --frames 2 --data-dir "$scratch/held" 2>"$scratch/err" || status=$?
[ "$status" -eq 1 ] && grep -q "another game is running on the data folder" "$scratch/err"
kill $game
wait $game 2>/dev/null || true
echo "$player" | "$tool" write player "$scratch/held/PlayerData.dat"
echo "gribo-save: ok"
