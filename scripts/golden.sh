#!/usr/bin/env bash
# Golden replays: recorded sessions and the state file each must reach.
#
#   scripts/golden.sh check NAME GAME     replay tests/golden/NAME.script with the game
#                                         executable GAME; fail on any difference
#                                         from NAME.json (CTest runs this; with
#                                         GH_GAME_RUNNER=wine64 it runs a .exe)
#   scripts/golden.sh record [NAME...]    after a rule changed on purpose: build, replay
#                                         every session (or those named) and write
#                                         what each reaches as its new NAME.json
#   scripts/golden.sh make NAME           record NAME.script anew from NAME.menus: the
#                                         menus script walks the menus, the autopilot
#                                         fights, every frame's input is written down;
#                                         then write NAME.json as `record` does
#
# A session may start from a save record: NAME.record holds its 32 ints in
# text, in file order. NAME.args, when present, holds more command-line
# options for the game (e.g. `--mission 0` to start in a battle). The frame
# count comes from the script's `quit` line.
#
# `record` and `make` use the build that is there: build/release when it is
# configured, else build/tests, else build/debug, else they configure
# build/release; GOLDEN_BUILD=tests (a preset's name) picks one. They say
# which they used.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/compiler-cache.sh"
golden="$root/tests/golden"

# The preset whose build folder record and make use.
pick_preset() {
  if [ -n "${GOLDEN_BUILD:-}" ]; then echo "$GOLDEN_BUILD"; return; fi
  local preset
  for preset in release tests debug; do
    if [ -f "$root/build/$preset/CMakeCache.txt" ]; then echo "$preset"; return; fi
  done
  echo release
}

# Writes the 32 little-endian ints of a text record as the 128-byte file.
write_record() {
  local v out=""
  for v in $(sed 's/#.*//' "$1"); do
    v=$(( v & 0xFFFFFFFF ))
    out+=$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(( v & 255 )) $(( v >> 8 & 255 )) \
      $(( v >> 16 & 255 )) $(( v >> 24 & 255 )))
  done
  printf "$out" > "$2"
}

# Replays NAME with GAME in a fresh directory; prints the state file reached.
replay() {
  local name="$1" game="$2" dir args=()
  dir="$(mktemp -d)"
  trap 'rm -rf "$dir"' RETURN
  if [ -f "$golden/$name.record" ]; then write_record "$golden/$name.record" "$dir/gh_save.dat"; fi
  if [ -f "$golden/$name.args" ]; then read -ra args < "$golden/$name.args"; fi
  (cd "$dir" && SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy \
    ${GH_GAME_RUNNER:-} "$game" --headless --frames 1000000 "${args[@]}" --script "$golden/$name.script" \
    --state "$dir/state.json" >&2)
  cat "$dir/state.json"
}

# One value a line, so a difference names the values that changed.
readable() { sed 's/,"/,\n"/g'; }

build_tools() {
  local preset
  preset="$(pick_preset)"
  build="$root/build/$preset"
  echo "golden: recording with build/$preset" >&2
  (cd "$root" && cmake --preset "$preset" >/dev/null)
  cmake --build "$build" -j"$(nproc)" --target "$@" >/dev/null
}

names_or_all() {
  if [ $# -gt 0 ]; then printf '%s\n' "$@"; return; fi
  local f
  for f in "$golden"/*.script; do basename "$f" .script; done
}

case "${1:-}" in
  check)
    name="$2" game="$(realpath "$3")"
    got="$(replay "$name" "$game")"
    if [ "$got" != "$(cat "$golden/$name.json")" ]; then
      echo "golden replay '$name' reached a different state (- expected, + reached):"
      diff -u <(readable < "$golden/$name.json") <(echo "$got" | readable) | head -60 || true
      echo "If a rule changed on purpose: scripts/golden.sh record $name (and say so in the commit)."
      exit 1
    fi
    ;;
  record)
    shift
    build_tools gloamhold
    for name in $(names_or_all "$@"); do
      replay "$name" "$build/gloamhold" > "$golden/$name.json"
      echo "recorded $name"
    done
    ;;
  make)
    name="$2"
    build_tools gloamhold gloamhold_record_session
    frames=$(sed -n 's/^# frames: *//p' "$golden/$name.menus")
    dir="$(mktemp -d)"
    if [ -f "$golden/$name.record" ]; then write_record "$golden/$name.record" "$dir/gh_save.dat"; fi
    (cd "$dir" && "$build/tools/session/gloamhold_record_session" --script "$golden/$name.menus" \
      --frames "$frames" --seed 1 --out "$golden/$name.script")
    rm -rf "$dir"
    replay "$name" "$build/gloamhold" > "$golden/$name.json"
    echo "made $name"
    ;;
  *)
    sed -n '2,22p' "$0"
    exit 2
    ;;
esac
