#!/usr/bin/env bash
# Game code sees only the engine's public headers: no SDL, OpenGL, OpenAL, Bullet, FreeType, stb or
# tinygltf.
set -euo pipefail
cd "$(dirname "$0")/.."
pattern='#\s*include\s*[<"](SDL|epoxy/|GL/|AL/|al\.h|alc\.h|btBullet|Bullet|LinearMath/|ft2build|freetype|stb|tiny_gltf)'
if hits=$(grep -rnE "$pattern" game/ 2>/dev/null); then
    echo "game/ includes a third-party header; use the engine instead:" >&2
    echo "$hits" >&2
    exit 1
fi
