#!/usr/bin/env bash
# The soak: N frames of play under AddressSanitizer and UndefinedBehaviorSanitizer
# (the tests preset), across every screen and mission: random save records
# (none, plausible, extreme values, random bytes, cut short, a folder), random
# input in the menus, the autopilot (or random input) in the battles.
#
#   scripts/soak.sh N [SEED]
#   SOAK_PRESET=release scripts/soak.sh N    the optimised build, no sanitizers
#
# Prints the frames played, the screens and missions reached, the battle
# outcomes and every report (each with the command that plays its session
# again), and exits non-zero when there was any report.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/compiler-cache.sh"
frames="${1:?usage: scripts/soak.sh N [SEED]}"
seed="${2:-1}"
preset="${SOAK_PRESET:-tests}"
cmake -S "$root" --preset "$preset" >/dev/null
cmake --build "$root/build/$preset" -j"$(nproc)" --target gloamhold_soak >/dev/null
SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy \
  "$root/build/$preset/tools/session/gloamhold_soak" --frames "$frames" --seed "$seed"
