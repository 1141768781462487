#!/usr/bin/env bash
# Installs what the build and the tests need, builds with the sanitizers on,
# and runs every test. Exits non-zero when any test fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
cmake -S "$root" --preset tests >/dev/null
cmake --build "$root/build/tests" -j2
cd "$root/build/tests"
SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy ctest --output-on-failure -j2
