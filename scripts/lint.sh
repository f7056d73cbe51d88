#!/usr/bin/env bash
# Slower checks for developers before they stop: clang-tidy on the files changed since main's
# upstream (or the given base), and the tests under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
base=${1:-HEAD~1}
cmake -S . -B build/lint -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGRIBO_SANITIZE=ON >/dev/null
cmake --build build/lint
mapfile -t changed < <(git diff --name-only "$base" -- '*.cpp' | grep -v '^tests/' || true)
if [ ${#changed[@]} -gt 0 ]; then
    clang-tidy -p build/lint --quiet "${changed[@]}"
fi
# The GL driver is unloaded when an offscreen test closes its context, and what it still holds then
# reads as a leak from a module without a name (not our code). Preloaded, the driver stays loaded
# to the end, its memory stays reachable, and LeakSanitizer has nothing to report.
preload=""
driver=$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -n1 || true)
asan=$(g++ -print-file-name=libasan.so)
if [ -n "$driver" ] && [ -e "$asan" ]; then
    preload="$(realpath "$asan") $driver"
fi
LD_PRELOAD="$preload" ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build/lint --output-on-failure -j "$(nproc)" \
    -E '^program\.'
# The whole-program checks are scripts: preloaded, every tool they start would load the driver
# too and report its memory. They run without the preload and so without leak checks (the driver
# unloads with memory still held); the tests above check for leaks.
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build/lint --output-on-failure -j "$(nproc)" -R '^program\.'
