#!/usr/bin/env bash
# Installs what the game needs, builds it, and starts it in its data folder
# (where the save file "gh_save.dat" and the victory music "Sor.wav" live).
# Extra arguments go to the game, e.g. `bash scripts/play.sh --window 2`.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
cmake -S "$root" --preset release >/dev/null
cmake --build "$root/build/release" --target gloamhold -j2
data="${XDG_DATA_HOME:-$HOME/.local/share}/gloamhold"
mkdir -p "$data"
cp -f "$root/build/release/Sor.wav" "$data/Sor.wav"
cd "$data"
exec "$root/build/release/gloamhold" "$@"
