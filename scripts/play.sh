#!/usr/bin/env bash
# Installs what the game needs, builds it, and starts it in its data folder
# (where the save file "gh_save.dat" and the victory music "Sor.wav" live).
# Extra arguments go to the game, e.g. `bash scripts/play.sh --window 2`.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh" --play
source "$root/scripts/compiler-cache.sh"
# A build of its own without tests or benchmarks, whose packages are not needed to play.
cmake -S "$root" -B "$root/build/play" -DCMAKE_BUILD_TYPE=Release \
  -DGH_BUILD_TESTS=OFF -DGH_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build/play" --target gloamhold -j"$(nproc)"
data="${XDG_DATA_HOME:-$HOME/.local/share}/gloamhold"
mkdir -p "$data"
cp -f "$root/build/play/Sor.wav" "$data/Sor.wav"
cd "$data"
exec "$root/build/play/gloamhold" "$@"
