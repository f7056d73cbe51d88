#!/usr/bin/env bash
# Fails when a C++ file of ours is not formatted as .clang-format says.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -co --exclude-standard -- '*.cpp' '*.h' | grep -v '^build')
[ ${#files[@]} -eq 0 ] && exit 0
if ! clang-format --dry-run -Werror "${files[@]}" 2>/tmp/gribo-format.$$; then
    head -40 /tmp/gribo-format.$$ >&2
    rm -f /tmp/gribo-format.$$
    echo "Formatting differs; run: clang-format -i <files>" >&2
    exit 1
fi
rm -f /tmp/gribo-format.$$
