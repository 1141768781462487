#!/usr/bin/env bash
# Checks of gloamhold.exe under Wine (CTest runs them; GH_GAME_RUNNER is wine64):
#
#   windows_test.sh save_exchange EXE LINUX_GAME   a save record written by either game
#                                                  is the same 128 bytes and loads in the other
#   windows_test.sh window_run EXE                 a window under a virtual display plays a
#                                                  replay and writes its state file on closing
#   windows_test.sh command_line EXE               --help prints; a bad option exits 2 and its
#                                                  message reaches the log file; UTF-8 names
#   windows_test.sh installer EXE SETUP            the installer puts the game and a Start-menu
#                                                  entry in place; the installed game keeps its
#                                                  data in %APPDATA%; the uninstaller removes the
#                                                  game and leaves the saves
#
# Exits 77 (skipped) when what a check needs is not there.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
check="$1" exe="$(realpath "$2")"
wine="${GH_GAME_RUNNER:?the Wine program}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# What Wine said on the way, shown with a failure.
wine_log="$work/wine.log"
fail() {
  echo "FAIL: $*" >&2
  if [ -s "$wine_log" ]; then tail -n 20 "$wine_log" >&2; fi
  exit 1
}

# Runs the .exe in folder $1 with the rest as its arguments.
windows_game() { local dir="$1"; shift; (cd "$dir" && "$wine" "$exe" "$@"); }
linux_game() { local dir="$1"; shift; (cd "$dir" && "$linux" "$@"); }

# The state a game reaches after one frame from the save record in folder $2.
state_after_start() {
  local side="$1" dir="$2"
  SDL_VIDEODRIVER=dummy "${side}_game" "$dir" --headless --frames 1 --seed 1 --state state.json >/dev/null 2>&1
  cat "$dir/state.json"
}

save_exchange() {
  [ -x "$1" ] || { echo "no Linux game at $1: skipped"; exit 77; }
  linux="$(realpath "$1")"
  # The enhancements session buys enhancements and changes the screen option
  # from a banked purse: each screen closes with a save.
  local side golden="$root/tests/golden"
  # The start record, written as the golden replays write it.
  source <(sed -n '/^write_record()/,/^}/p' "$root/scripts/golden.sh")
  for side in linux windows; do
    mkdir -p "$work/$side"
    cp "$golden/enhancements.script" "$work/$side/s.txt"
    write_record "$golden/enhancements.record" "$work/$side/gh_save.dat"
    SDL_VIDEODRIVER=dummy "${side}_game" "$work/$side" --headless --frames 1000000 --script s.txt \
      --state state.json >/dev/null 2>&1
    [ "$(stat -c %s "$work/$side/gh_save.dat")" = 128 ] || fail "the $side game's save is not 128 bytes"
  done
  cmp "$work/linux/gh_save.dat" "$work/windows/gh_save.dat" ||
    fail "the two games wrote different save records"
  cmp -s "$golden/enhancements.record" "$work/linux/gh_save.dat" && fail "no save was written"
  # Each record loads in the other game as in its own.
  mkdir -p "$work/l2w" "$work/w2l" "$work/l2l"
  cp "$work/linux/gh_save.dat" "$work/l2w/"
  cp "$work/windows/gh_save.dat" "$work/w2l/"
  cp "$work/linux/gh_save.dat" "$work/l2l/"
  local own; own="$(state_after_start linux "$work/l2l")"
  grep -q '"missionsCleared"' <<<"$own" || fail "no state from the Linux game"
  [ "$(state_after_start windows "$work/l2w")" = "$own" ] || fail "the Windows game read the Linux save differently"
  [ "$(state_after_start linux "$work/w2l")" = "$own" ] || fail "the Linux game read the Windows save differently"
}

window_run() {
  command -v xvfb-run >/dev/null || { echo "no xvfb-run: skipped"; exit 77; }
  # Two seconds of the title, a click on START, the base screen, then the
  # window is closed as a player closes it.
  cat > "$work/s.txt" <<'EOF'
0 seed 1
0 mouse 160 120
150 mouse 150 139
160 tap left
240 quit
EOF
  # A prefix of its own: the other checks' Wine session has no display, and a
  # session keeps the display it started with.
  export WINEPREFIX="${WINEPREFIX:?}-window"
  local code=0
  (cd "$work" && xvfb-run -a -s "-screen 0 1024x768x24" "$wine" "$exe" --window 2 --mute \
     --replay s.txt --state state.json --data-dir data > run.log 2>&1) || code=$?
  [ "$code" = 0 ] || { cat "$work/run.log"; fail "the window run exited with $code"; }
  [ -f "$work/state.json" ] || { cat "$work/run.log"; fail "no state file after the window closed"; }
  grep -q '"frame":240,' "$work/state.json" || fail "the window did not close at frame 240"
  grep -q '"scene":10,' "$work/state.json" || fail "START did not lead to the base screen"
}

command_line() {
  local out code=0
  # What a console program prints on Windows ends its lines with CR LF.
  out="$(windows_game "$work" --help | tr -d '\r')" || fail "--help failed"
  grep -q -- '--data-dir' <<<"$out" || fail "--help printed no options: $out"
  [ "$(windows_game "$work" --version | tr -d '\r')" = "gloamhold $(sed -n 's/^project(Gloamhold VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")" ] ||
    fail "--version printed something else"
  windows_game "$work" --no-such-option > "$work/out.txt" 2> "$work/err.txt" || code=$?
  [ "$code" = 2 ] || fail "a bad option exited with $code"
  grep -q "unknown option '--no-such-option'" "$work/err.txt" || fail "no message on standard error"
  local log
  log="$(find "${WINEPREFIX:?}/drive_c/users" -path '*/AppData/Roaming/Gloamhold/gloamhold.log' | head -1)"
  [ -n "$log" ] || fail "no log file in the data folder"
  grep -q "unknown option '--no-such-option'" "$log" || fail "the log lacks the message"
  # Names beyond the code page: a data folder and a state file named in Japanese.
  SDL_VIDEODRIVER=dummy windows_game "$work" --headless --frames 2 --data-dir "セーブ" --state "状態.json" \
    > /dev/null 2>&1 || fail "the run with Japanese names failed"
  [ -f "$work/状態.json" ] || fail "the state file's UTF-8 name was not kept"
  [ -d "$work/セーブ" ] || fail "the data folder's UTF-8 name was not kept"
  grep -q '"frame":2,' "$work/状態.json" || fail "the state file is not the run's"
  # A script with Windows line ends reads as one with Linux ones.
  printf '0 seed 1\r\n3 mouse 10 20\r\n4 state crlf.json\r\n' > "$work/crlf.txt"
  SDL_VIDEODRIVER=dummy windows_game "$work" --headless --frames 6 --script crlf.txt > /dev/null 2>&1 ||
    fail "a script with CRLF line ends was refused"
  [ -f "$work/crlf.json" ] || fail "the CRLF script's state line was not followed"
  if grep -q $'\r' "$work/crlf.json"; then fail "the state file has CR bytes"; fi
}

installer() {
  local setup="$1"
  [ -f "$setup" ] || { echo "no installer at $setup: skipped"; exit 77; }
  # A prefix of its own, so that waiting for its Wine session to end waits
  # for the installer alone (the uninstaller runs on from a copy of itself).
  export WINEPREFIX="${WINEPREFIX:?}-installer"
  rm -rf "$WINEPREFIX"
  local server; server="$(dirname "$wine")/wineserver"
  "$wine" "$setup" /S >>"$wine_log" 2>&1 || fail "the installer failed"
  "$server" -w
  local users="$WINEPREFIX/drive_c/users" dir
  dir="$(find "$users" -path '*/AppData/Local/Programs/Gloamhold' -type d | head -1)"
  [ -n "$dir" ] || fail "the game was not installed in the user's programs folder"
  cmp -s "$dir/gloamhold.exe" "$exe" || fail "the installed game is not the one built"
  local f
  for f in Sor.wav README.txt LICENSE.txt Uninstall.exe; do
    [ -f "$dir/$f" ] || fail "the installer left out $f"
  done
  [ -n "$(find "$users" -path '*/Start Menu/Programs/Gloamhold.lnk')" ] || fail "no Start-menu entry"
  # Run from elsewhere, the installed game still knows it is installed.
  (cd "$work" && SDL_VIDEODRIVER=dummy "$wine" "$dir/gloamhold.exe" --headless --frames 2 --state state.json \
     >>"$wine_log" 2>&1) || fail "the installed game did not run"
  # The next program starts its own Wine session rather than meet this one's
  # as it closes (a start in that moment fails now and then).
  "$server" -w
  [ -f "$work/state.json" ] || fail "the installed game wrote no state file"
  local data; data="$(find "$users" -path '*/AppData/Roaming/Gloamhold' -type d | head -1)"
  [ -n "$data" ] || fail "the installed game made no data folder in %APPDATA%"
  echo "a save" > "$data/gh_save.dat"
  "$wine" "$dir/Uninstall.exe" /S >>"$wine_log" 2>&1 || fail "the uninstaller failed"
  "$server" -w
  [ ! -e "$dir" ] || fail "the uninstaller left $(ls "$dir")"
  [ -z "$(find "$users" -name Gloamhold.lnk)" ] || fail "the Start-menu entry stayed"
  [ -f "$data/gh_save.dat" ] || fail "the uninstaller took the save away"
}

case "$check" in
  save_exchange) save_exchange "${3:?the Linux game}" ;;
  window_run) window_run ;;
  command_line) command_line ;;
  installer) installer "${3:?the installer}" ;;
  *) sed -n '2,10p' "$0"; exit 2 ;;
esac
