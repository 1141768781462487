#!/usr/bin/env bash
# Checks the game as `cmake --install` lays it out, in a staging folder.
#
#   staged_install_test.sh install BUILD_DIR STAGE   install into STAGE (afresh)
#   staged_install_test.sh CHECK STAGE               one check of the staged files
#
# CHECK is one of: desktop, appstream, icons, manual, run. A check whose
# validator is not installed is skipped (exit 77) with a message naming it;
# scripts/install-deps.sh installs every one of them.
set -euo pipefail

skip() {
  echo "SKIPPED: $1 is not installed (scripts/install-deps.sh installs it)"
  exit 77
}
fail() {
  echo "FAILED: $*" >&2
  exit 1
}
need() { command -v "$1" >/dev/null || skip "$1"; }

# Runs a validator and fails on any error or warning it prints.
validate_clean() {
  local out status=0
  out="$("$@" 2>&1)" || status=$?
  printf '%s\n' "$out"
  [ "$status" -eq 0 ] || fail "$1 exited with $status"
  if printf '%s\n' "$out" | grep -Eiq '(^|[[:space:]])(error|warning)s?:|^[EW]: '; then
    fail "$1 reported errors or warnings"
  fi
}

desktop_entry() {
  local entries=("$STAGE"/share/applications/*.desktop)
  [ ${#entries[@]} -eq 1 ] && [ -f "${entries[0]}" ] || fail "expected one desktop entry, found: ${entries[*]}"
  printf '%s\n' "${entries[0]}"
}

# Width and height of a PNG, from its header.
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d\n", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}

# The little-endian int32 number `2` of the 128-byte record in file `1`.
record_int() {
  od -An -td4 --endian=little -j $(($2 * 4)) -N4 "$1" | tr -d ' '
}

# A 128-byte record whose first ints are the arguments (each below 65536), the
# rest 0.
write_record() {
  local file="$1" i=0 n
  shift
  head -c 128 /dev/zero >"$file"
  for n in "$@"; do
    printf "\\x$(printf %02x $((n & 255)))\\x$(printf %02x $((n >> 8 & 255)))" |
      dd of="$file" bs=4 seek=$i conv=notrunc status=none
    i=$((i + 1))
  done
}

check_run() {
  local entry exec_line work scratch data state
  entry="$(desktop_entry)"
  STAGE="$(realpath "$STAGE")"
  exec_line="$(sed -n 's/^Exec=//p' "$entry")"
  read -r -a argv <<<"$exec_line"
  [ "${argv[0]}" = gloamhold ] || fail "Exec starts with '${argv[0]}', not the bare command"
  scratch="$(mktemp -d)"
  trap "rm -rf -- '$scratch'" EXIT
  work="$scratch/elsewhere"
  data="$scratch/xdg-data/gloamhold"
  mkdir -p "$work" "$data" "$scratch/home"
  # A save with progress, stones and an unused slot the game must carry over.
  write_record "$data/gh_save.dat" 2 1234 0 0 0 0 0 42
  # Open the options, choose the x1 window and close them: the game saves.
  cat >"$scratch/save.txt" <<'EOF'
0 mouse 150 172
5 tap left
20 mouse 90 133
25 tap left
40 mouse 260 54
45 tap left
EOF
  state="$scratch/state.json"
  run_game() {
    (cd "$work" && env -u XDG_DATA_HOME HOME="$scratch/home" XDG_DATA_HOME="$scratch/xdg-data" \
      PATH="$STAGE/bin:$PATH" "${argv[@]}" --headless --frames 60 --script "$scratch/save.txt" \
      --state "$state")
  }
  run_game || fail "the staged game exited with $?"

  [ -z "$(ls -A "$work")" ] || fail "the game wrote into the folder it was started from: $(ls -A "$work")"
  [ "$(stat -c %s "$data/gh_save.dat")" -eq 128 ] || fail "the save is not 128 bytes"
  [ "$(record_int "$data/gh_save.dat" 1)" = 1234 ] || fail "the stones of the save were not read back"
  [ "$(record_int "$data/gh_save.dat" 7)" = 42 ] || fail "an unused slot of the save was lost"
  [ "$(record_int "$data/gh_save.dat" 2)" = 2 ] || fail "the chosen screen mode was not saved"
  grep -q "\"victoryMusicFile\":\"$STAGE/share/gloamhold/Sor.wav\"" "$state" ||
    fail "the installed Sor.wav was not found: $(grep -o '"victoryMusicFile":"[^"]*"' "$state")"
  # A Sor.wav of the player's own, in the data folder, comes first.
  cp "$STAGE/share/gloamhold/Sor.wav" "$data/Sor.wav"
  run_game || fail "the staged game exited with $?"
  grep -q "\"victoryMusicFile\":\"$data/Sor.wav\"" "$state" ||
    fail "Sor.wav in the data folder was not preferred: $(grep -o '"victoryMusicFile":"[^"]*"' "$state")"
  echo "the staged game kept its save in $data and found Sor.wav"
}

command="$1"
if [ "$command" = install ]; then
  rm -rf "$3"
  cmake --install "$2" --prefix "$3" >/dev/null
  exit 0
fi
STAGE="$2"
case "$command" in
  desktop)
    need desktop-file-validate
    validate_clean desktop-file-validate "$(desktop_entry)"
    grep -qx 'Exec=gloamhold' "$(desktop_entry)" || fail "Exec is not the bare command"
    # The running window's class is the entry's id, so a dock shows one entry for both.
    id="$(basename "$(desktop_entry)" .desktop)"
    grep -qx "StartupWMClass=$id" "$(desktop_entry)" || fail "StartupWMClass is not $id"
    ;;
  appstream)
    need appstreamcli
    validate_clean appstreamcli validate --no-net --explain "$STAGE"/share/metainfo/*.metainfo.xml
    ;;
  icons)
    for size in 16 24 32 48 64 128 256; do
      icon="$STAGE/share/icons/hicolor/${size}x${size}/apps/gloamhold.png"
      [ -f "$icon" ] || fail "no ${size}x${size} icon"
      [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $(png_size "$icon")"
    done
    ;;
  manual)
    need man
    page="$STAGE/share/man/man6/gloamhold.6.gz"
    [ -f "$page" ] || fail "no manual page"
    out="$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)"
    [ -z "$out" ] || fail "man reported: $out"
    MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q -- '--data-dir' || fail "the manual page lacks --data-dir"
    ;;
  run) check_run ;;
  *) fail "unknown check '$command'" ;;
esac
