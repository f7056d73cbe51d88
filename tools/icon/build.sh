#!/usr/bin/env bash
# Renders the game's icon (tools/icon/icon.py) into packaging/icons/<size>.png with Blender 3.4
# headless. Needs: apt-get install blender python3-numpy. Building and playing never run this.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
command -v blender >/dev/null || { echo "blender is not installed (apt-get install blender python3-numpy)" >&2; exit 1; }
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! blender -b --factory-startup --python-exit-code 1 --python "$here/icon.py" -- "$here/../../packaging/icons" >"$log" 2>&1; then
    tail -20 "$log" >&2
    exit 1
fi
ls "$here/../../packaging/icons"
