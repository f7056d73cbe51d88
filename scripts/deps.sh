#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Gribo need, and only those
# that are missing. Quiet and quick when nothing is missing. Works as root (CI) or with sudo.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config git
    libsdl2-dev libepoxy-dev libgl1-mesa-dev libegl-dev libgl1-mesa-dri
    libglm-dev libbullet-dev libopenal-dev libfreetype-dev fonts-dejavu-core libstb-dev
    nlohmann-json3-dev zlib1g-dev libtinygltf-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    clang clang-format clang-tidy
    xvfb xauth sox xdg-utils valgrind
    desktop-file-utils appstream
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    run=()
elif command -v sudo >/dev/null 2>&1; then
    run=(sudo)
else
    echo "These packages are missing and this user cannot install them. Run as root:" >&2
    echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${run[@]}" apt-get update -qq
"${run[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
