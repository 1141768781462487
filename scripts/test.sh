#!/usr/bin/env bash
# Installs what the build and the tests need, builds with the sanitizers on,
# runs every test (golden replays included), then gives each fuzz target a
# short run from its seed corpus; then builds the Windows game and runs its
# checks under Wine, and builds the page with emscripten and runs the web
# tests (the golden replays under node, the page in Chromium). Exits non-zero
# when anything fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
source "$root/scripts/compiler-cache.sh"
cmake -S "$root" --preset tests >/dev/null
cmake --build "$root/build/tests" -j"$(nproc)"
cd "$root/build/tests"
# A test that hangs fails after ten minutes instead of holding the run up.
SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy ctest --output-on-failure -j"$(nproc)" --timeout 600
bash "$root/scripts/fuzz.sh" 20
# The Windows game, cross-built, and its checks under Wine.
bash "$root/scripts/windows.sh"
cd "$root/build/windows"
ctest --output-on-failure -j"$(nproc)" --timeout 600
# The page, built with emscripten, and its tests in node and Chromium.
bash "$root/scripts/web.sh" test
