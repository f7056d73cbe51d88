#!/usr/bin/env bash
# The stored plays of the levels from outside: each replays headless from a fresh data folder to
# the level's victory panel with time stopped, and leaves both save files holding what was won.
set -euo pipefail
build=$1
gribo="$build/app/gribo"
save="$build/app/gribo-save"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
replays="$source_dir/content/replays"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# replay NAME LEVEL_KEY SCENE: plays content/replays/NAME.replay and checks where it ends.
replay() {
    local name=$1 key=$2 scene=$3
    local data="$scratch/$name"
    "$gribo" --headless --replay "$replays/$name.replay" --data-dir "$data" --dump-state "$scratch/$name.json" \
        2>"$scratch/$name.err" || { cat "$scratch/$name.err" >&2; exit 1; }
    "$save" dump "$data/PlayerData.dat" >"$scratch/$name.player.json"
    "$save" dump "$data/LevelPlayedData$key.dat" >"$scratch/$name.level.json"
    python3 - "$scratch/$name.json" "$scene" <<'PY'
import json, sys
state = json.load(open(sys.argv[1]))
level = [s for s in state["scenes"] if s["name"] == sys.argv[2]][0]
objects = {o["path"]: o for o in level["objects"]}
assert objects["PanelsCanvas/PanelVictory"]["activeInHierarchy"], "no victory panel"
assert state["timeScale"] == 0.0, state["timeScale"]
PY
}

replay level01 0 Level01
python3 - "$scratch/level01.player.json" "$scratch/level01.level.json" <<'PY'
import json, sys
player, level = json.load(open(sys.argv[1])), json.load(open(sys.argv[2]))
records = {r[0]: r for r in player["m_levels"]}
assert records[0][2] == 15 and records[0][3] == 1, records  # every coin point, the portal
assert 1 in records, "the portal did not reveal level 2"
assert sorted(level["m_grabbedCoins"]) == list(range(1, 13)), level
assert level["m_foundPortals"] == [1], level
PY

# The replay's own level may be named.
"$gribo" --headless --level 1 --replay "$replays/level01.replay" --data-dir "$scratch/named" 2>/dev/null
test -f "$scratch/named/LevelPlayedData0.dat" && test -f "$scratch/named/PlayerData.dat"

replay level02 1 Level02
python3 - "$scratch/level02.player.json" "$scratch/level02.level.json" <<'PY'
import json, sys
player, level = json.load(open(sys.argv[1])), json.load(open(sys.argv[2]))
records = {r[0]: r for r in player["m_levels"]}
assert player["m_harvesterFound"] == 1, player
assert records[1][2] == 15 and records[1][3] == 2, records
assert 2 in records and 3 in records, "the portals did not reveal levels 3 and 4"
assert sorted(level["m_grabbedCoins"]) == list(range(1, 13)), level
assert sorted(level["m_foundPortals"]) == [1, 2], level
PY

replay level06 5 Level06
python3 - "$scratch/level06.player.json" "$scratch/level06.level.json" <<'PY'
import json, sys
player, level = json.load(open(sys.argv[1])), json.load(open(sys.argv[2]))
records = {r[0]: r for r in player["m_levels"]}
assert records[5][2] == 8 and records[5][3] == 1, records  # every coin, the portal out of the cage
assert 6 in records, "the portal did not reveal level 7"
assert sorted(level["m_grabbedCoins"]) == list(range(1, 9)), level
assert level["m_foundPortals"] == [1], level
PY

replay level10 9 Level10
python3 - "$scratch/level10.player.json" "$scratch/level10.level.json" <<'PY'
import json, sys
player, level = json.load(open(sys.argv[1])), json.load(open(sys.argv[2]))
records = {r[0]: r for r in player["m_levels"]}
assert player["m_superFound"] == 1, player
assert records[9][2] == 6 and records[9][3] == 1, records
assert 10 in records, "the portal did not reveal level 11"
assert sorted(level["m_grabbedCoins"]) == list(range(1, 7)), level
PY

replay level03 2 Level03
python3 - "$scratch/level03.player.json" "$scratch/level03.level.json" <<'PY'
import json, sys
player, level = json.load(open(sys.argv[1])), json.load(open(sys.argv[2]))
records = {r[0]: r for r in player["m_levels"]}
assert records[2][2] == 11 and records[2][3] == 1, records  # every coin point over the blocks, the portal
assert 4 in records, "the portal did not reveal level 5"
assert sorted(level["m_grabbedCoins"]) == list(range(1, 10)), level
assert level["m_foundPortals"] == [1], level
PY

replay level04 3 Level04
python3 - "$scratch/level04.player.json" "$scratch/level04.level.json" <<'PY'
import json, sys
player, level = json.load(open(sys.argv[1])), json.load(open(sys.argv[2]))
records = {r[0]: r for r in player["m_levels"]}
assert records[3][2] == 6 and records[3][3] == 1, records  # the garden's coins, the portal past the tiles
assert 4 in records, "the portal did not reveal level 5"
assert sorted(level["m_grabbedCoins"]) == list(range(1, 7)), level
assert level["m_foundPortals"] == [1], level
PY

replay level05 4 Level05
python3 - "$scratch/level05.player.json" "$scratch/level05.level.json" <<'PY'
import json, sys
player, level = json.load(open(sys.argv[1])), json.load(open(sys.argv[2]))
records = {r[0]: r for r in player["m_levels"]}
assert player["m_hammerFound"] == 1, player  # found on the discovery base, then the walls smashed
assert records[4][2] == 6 and records[4][3] == 2, records
assert 5 in records and 6 in records, "the portals did not reveal levels 6 and 7"
assert sorted(level["m_grabbedCoins"]) == list(range(1, 7)), level
assert sorted(level["m_foundPortals"]) == [1, 2], level
PY

replay level07 6 Level07
python3 - "$scratch/level07.player.json" "$scratch/level07.level.json" <<'PY'
import json, sys
player, level = json.load(open(sys.argv[1])), json.load(open(sys.argv[2]))
records = {r[0]: r for r in player["m_levels"]}
assert player["m_triggerFound"] == 1, player
assert records[6][2] == 5 and records[6][3] == 2, records  # every coin, both portals on the island
assert 7 in records and 8 in records, "the portals did not reveal levels 8 and 9"
assert sorted(level["m_grabbedCoins"]) == list(range(1, 6)), level
assert sorted(level["m_foundPortals"]) == [1, 2], level
PY

replay level08 7 Level08
python3 - "$scratch/level08.player.json" "$scratch/level08.level.json" <<'PY'
import json, sys
player, level = json.load(open(sys.argv[1])), json.load(open(sys.argv[2]))
records = {r[0]: r for r in player["m_levels"]}
assert records[7][2] == 5 and records[7][3] == 1, records  # the coins the splatter revealed too
assert 9 in records, "the portal did not reveal level 10"
assert sorted(level["m_grabbedCoins"]) == list(range(1, 6)), level
assert level["m_foundPortals"] == [1], level
PY

replay level09 8 Level09
python3 - "$scratch/level09.player.json" "$scratch/level09.level.json" <<'PY'
import json, sys
player, level = json.load(open(sys.argv[1])), json.load(open(sys.argv[2]))
records = {r[0]: r for r in player["m_levels"]}
assert records[8][2] == 15 and records[8][3] == 1, records  # five coins and the canon's ten
assert 9 in records, "the portal did not reveal level 10"
assert sorted(level["m_grabbedCoins"]) == list(range(1, 6)), level
assert level["m_finishedMinigames"] == [1], level
PY

replay level11 10 Level11
python3 - "$scratch/level11.player.json" "$scratch/level11.level.json" <<'PY'
import json, sys
player, level = json.load(open(sys.argv[1])), json.load(open(sys.argv[2]))
records = {r[0]: r for r in player["m_levels"]}
assert records[10][2] == 9 and records[10][3] == 1, records  # every coin past the flies and opponents, the portal
assert 11 in records, "the portal did not reveal level 12"
assert sorted(level["m_grabbedCoins"]) == list(range(1, 10)), level
assert level["m_foundPortals"] == [1], level
PY

replay level12 11 Level12
python3 - "$scratch/level12.player.json" "$scratch/level12.level.json" <<'PY'
import json, sys
player, level = json.load(open(sys.argv[1])), json.load(open(sys.argv[2]))
records = {r[0]: r for r in player["m_levels"]}
assert records[11][2] == 15 and records[11][3] == 0, records  # every coin, the drone's three too; no portal
assert sorted(records) == [0, 11], "the last level reveals no other island"
assert sorted(level["m_grabbedCoins"]) == list(range(1, 14)), level
assert level["m_foundPortals"] == [], level
PY
