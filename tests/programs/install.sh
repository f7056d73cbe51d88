#!/usr/bin/env bash
# The installed game: `cmake --install` into a scratch prefix, then the installed program, started
# from elsewhere, finds its content, plays a level and keeps its saves in $XDG_DATA_HOME/gribo; the
# tree still runs once moved to another prefix; its launcher and metainfo pass the desktop's
# validators. Where a validator is not installed, the test says so and ends as skipped (exit 77).
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
id=io.gribo.Gribo

cmake --install "$build" --prefix "$scratch/first" >"$scratch/install.log"

# Runs the installed game from an unrelated folder with its own data home; fails on a content
# problem, any logged error, or saves that went elsewhere.
play() {
    local prefix=$1
    shift
    local home="$scratch/home-$(basename "$prefix")-$#"
    mkdir -p "$scratch/elsewhere" "$home"
    local status=0
    (cd "$scratch/elsewhere" && XDG_DATA_HOME="$home" "$prefix/bin/gribo" --headless --frames 120 "$@") \
        >"$scratch/out" 2>"$scratch/err" || status=$?
    if [ "$status" -ne 0 ] || grep -qi "content folder\|\[error" "$scratch/err"; then
        echo "the game installed in $prefix failed (exit $status):" >&2
        cat "$scratch/err" >&2
        return 1
    fi
    [ -s "$home/gribo/PlayerData.dat" ] || { echo "no saves in $home/gribo" >&2; return 1; }
    [ -z "$(ls -A "$scratch/elsewhere")" ] || { echo "the game wrote into its working folder" >&2; return 1; }
}

play "$scratch/first"
play "$scratch/first" --level 1

# Nothing of the build or the tests is installed: only the program, its content and desktop files.
[ ! -e "$scratch/first/bin/gribo-save" ]
[ -z "$(find "$scratch/first" -name '*.md' -o -name '*.replay' -o -name '*.tiled-project')" ]
for size in 48 64 128 256; do
    [ -s "$scratch/first/share/icons/hicolor/${size}x$size/apps/$id.png" ]
done

mkdir "$scratch/moved"
mv "$scratch/first" "$scratch/moved/prefix"
play "$scratch/moved/prefix"

desktop="$scratch/moved/prefix/share/applications/$id.desktop"
metainfo="$scratch/moved/prefix/share/metainfo/$id.metainfo.xml"
grep -qx "Icon=$id" "$desktop"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo"
skipped=()
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop"
else
    skipped+=("desktop-file-validate (package desktop-file-utils)")
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$metainfo" >"$scratch/appstream" || { cat "$scratch/appstream" >&2; exit 1; }
else
    skipped+=("appstreamcli (package appstream)")
fi
if [ ${#skipped[@]} -gt 0 ]; then
    echo "SKIPPED: not validated, missing ${skipped[*]}; scripts/deps.sh installs them" >&2
    exit 77
fi
