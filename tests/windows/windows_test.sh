#!/usr/bin/env bash
# Checks of gloamhold.exe under Wine (CTest runs them; GH_GAME_RUNNER is wine64):
#
#   windows_test.sh save_exchange EXE [LINUX_GAME] a save record written by either game
#                                                  is the same 128 bytes and loads in the other
#   windows_test.sh window_run EXE                 a window under a virtual display plays a
#                                                  replay and writes its state file on closing
#   windows_test.sh window_dpi EXE                 at 150 % (144 DPI) a x2 window is 960 x 720
#                                                  display pixels: three for each game pixel
#   windows_test.sh command_line EXE               --help prints; a bad option exits 2 and its
#                                                  message reaches the log file; UTF-8 names
#   windows_test.sh installer EXE SETUP            the installer puts the game and a Start-menu
#                                                  entry in place with its uninstall details; the
#                                                  installed game keeps its data in %APPDATA%; the
#                                                  uninstaller removes the game and leaves the saves,
#                                                  or removes them too when asked; nothing of it
#                                                  lands in the host's home
#   windows_test.sh resources EXE SETUP VERSION    both files' manifests and version details
#   windows_test.sh log EXE                        two copies at once each keep their messages;
#                                                  the logs of the last runs are kept
#   windows_test.sh exit_with_children EXE         a window run ends though a child of Wine's
#                                                  kept its handles (winemenubuilder.exe=d), twice
#   windows_test.sh one_copy EXE                   a second copy on a data folder plays without
#                                                  saving; a killed run's temporary file goes
#
# Exits 77 (skipped) when what a check needs is not there.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
check="$1" exe="$(realpath "$2")"
wine="${GH_GAME_RUNNER:?the Wine program}"
version="$(sed -n 's/^project(Gloamhold VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
work="$(mktemp -d)"
xvfb=""
trap 'if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null; fi; rm -rf "$work"' EXIT

# What Wine said on the way, shown with a failure.
wine_log="$work/wine.log"
fail() {
  echo "FAIL: $*" >&2
  if [ -s "$wine_log" ]; then tail -n 20 "$wine_log" >&2; fi
  exit 1
}

# The Linux game of any of the project's build folders (as the golden replays
# look for one), or the one named.
find_linux_game() {
  local named="$1" build
  if [ -x "$named" ]; then echo "$named"; return; fi
  for build in release tests debug; do
    if [ -x "$root/build/$build/gloamhold" ]; then echo "$root/build/$build/gloamhold"; return; fi
  done
}

# Runs the command on a virtual display of $1 (WIDTHxHEIGHT) pixels of its
# own: Xvfb picks a free display number itself, so checks that run at once
# (here or in another clone) never meet on one display. Wine's desktop comes
# up first, for Wine's own Notepad: the desktop process keeps the standard
# handles of the program that starts it, and started by the game it would
# hold the game's message pipe open, so the game could not finish its log.
on_virtual_display() {
  local screen="$1" waited=0 code=0; shift
  command -v Xvfb >/dev/null && command -v xwininfo >/dev/null || { echo "no Xvfb or xwininfo: skipped"; exit 77; }
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" 2>>"$wine_log" &
  xvfb=$!
  until [ -s "$work/display" ]; do
    kill -0 "$xvfb" 2>/dev/null || fail "the virtual display did not start"
    (( waited++ < 300 )) || fail "the virtual display did not start in half a minute"
    sleep 0.1
  done
  export DISPLAY=":$(cat "$work/display")"
  "$wine" notepad >>"$wine_log" 2>&1 &
  waited=0
  until xwininfo -root -tree | grep -q 'Notepad'; do
    (( waited++ < 600 )) || fail "Wine's desktop did not come up in a minute"
    sleep 0.1
  done
  "$@" || code=$?
  "$(dirname "$wine")/wineserver" -k
  kill "$xvfb"
  wait "$xvfb" 2>/dev/null || true
  xvfb=""
  return "$code"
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
  linux="$(find_linux_game "$1")"
  [ -x "$linux" ] || { echo "no Linux game in $root/build/{release,tests,debug}: skipped"; exit 77; }
  linux="$(realpath "$linux")"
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
  (cd "$work" && on_virtual_display 1024x768 "$wine" "$exe" --window 2 --mute \
     --replay s.txt --state state.json --data-dir data > run.log 2>&1) || code=$?
  [ "$code" = 0 ] || { cat "$work/run.log"; fail "the window run exited with $code"; }
  [ -f "$work/state.json" ] || { cat "$work/run.log"; fail "no state file after the window closed"; }
  grep -q '"frame":240,' "$work/state.json" || fail "the window did not close at frame 240"
  grep -q '"scene":10,' "$work/state.json" || fail "START did not lead to the base screen"
}

window_dpi() {
  command -v xwininfo >/dev/null || { echo "no xwininfo: skipped"; exit 77; }
  export WINEPREFIX="${WINEPREFIX:?}-dpi"
  rm -rf "$WINEPREFIX"
  local server; server="$(dirname "$wine")/wineserver"
  "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >>"$wine_log" 2>&1 ||
    fail "the display scale could not be set"
  "$server" -w
  printf '0 seed 1\n600 quit\n' > "$work/s.txt"
  # The window's size as X sees it, while the game plays.
  cat > "$work/measure.sh" <<'EOF2'
"$@" &
game=$!
for _ in $(seq 600); do
  size="$(xwininfo -root -tree | sed -n 's/.*"Gloamhold[^"]*": .* \([0-9]*x[0-9]*\)+.*/\1/p' | head -1)"
  if [ -n "$size" ]; then echo "$size" > size.txt; break; fi
  kill -0 "$game" 2>/dev/null || break
  sleep 0.1
done
wait "$game"
EOF2
  local code=0
  (cd "$work" && SDL_VIDEODRIVER= on_virtual_display 1280x1024 bash measure.sh "$wine" "$exe" \
     --window 2 --mute --replay s.txt --data-dir data >>"$wine_log" 2>&1) || code=$?
  [ "$code" = 0 ] || fail "the window run at 144 DPI exited with $code"
  [ -f "$work/size.txt" ] || fail "no game window was seen"
  [ "$(cat "$work/size.txt")" = 960x720 ] || fail "a x2 window at 150 % is $(cat "$work/size.txt"), not 960x720"
  "$server" -w
}

command_line() {
  local out code=0
  # What a console program prints on Windows ends its lines with CR LF.
  out="$(windows_game "$work" --help | tr -d '\r')" || fail "--help failed"
  grep -q -- '--data-dir' <<<"$out" || fail "--help printed no options: $out"
  [ "$(windows_game "$work" --version | tr -d '\r')" = "gloamhold $version" ] ||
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
  # A home of its own, to see what Wine would put on a desktop.
  export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" XDG_CONFIG_HOME="$work/home/.config"
  mkdir -p "$HOME"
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
  uninstall_details "$dir"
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
  # Asked to, the uninstaller takes the saves away too.
  "$wine" "$setup" /S >>"$wine_log" 2>&1 || fail "the second install failed"
  "$server" -w
  [ -f "$dir/Uninstall.exe" ] || fail "the second install put no uninstaller in place"
  "$wine" "$dir/Uninstall.exe" /S /REMOVESAVES >>"$wine_log" 2>&1 || fail "the uninstaller asked to remove the saves failed"
  "$server" -w
  [ ! -e "$dir" ] || fail "the second uninstall left $(ls "$dir")"
  [ ! -e "$data" ] || fail "asked to, the uninstaller still left $(ls "$data")"
  # Wine's menu builder is off: no menu entry or icon of the game reached the
  # desktop's folders, where they would outlive the uninstall.
  local left
  left="$(find "$HOME" -iname '*gloamhold*' 2>/dev/null || true)"
  [ -z "$left" ] || fail "Wine put the game's menu entries in the home: $left"
}

# The values of the uninstall key in the prefix's registry, one "name"=value a
# line (Wine writes it out when its session ends).
uninstall_key() {
  sed -n '/^\[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\Gloamhold\]/,/^$/p' \
    "$WINEPREFIX/user.reg"
}

# What Apps & features shows of the installed game in folder $1.
uninstall_details() {
  local dir="$1" key windir expect
  key="$(uninstall_key)"
  [ -n "$key" ] || fail "no uninstall key in the registry"
  # The folder as Windows names it (the registry doubles each backslash).
  windir="$(sed -n 's/^"InstallLocation"="\(.*\)"$/\1/p' <<<"$key")"
  [[ "$windir" == *'\\AppData\\Local\\Programs\\Gloamhold' ]] || fail "InstallLocation is $windir"
  for expect in '"DisplayName"="Gloamhold"' "\"DisplayVersion\"=\"$version\"" \
      '"Publisher"="The Gloamhold developers"' '"URLInfoAbout"="https://' \
      "\"DisplayIcon\"=\"$windir\\\\gloamhold.exe,0\"" '"NoModify"=dword:00000001'; do
    grep -qF -- "$expect" <<<"$key" || fail "the uninstall key lacks $expect: $key"
  done
  # The size of the installed files in KiB, as NSIS sums it.
  local size bytes
  size="$(sed -n 's/^"EstimatedSize"=dword:\([0-9a-f]*\)/\1/p' <<<"$key")"
  [ -n "$size" ] || fail "no EstimatedSize in the uninstall key"
  bytes="$(find "$dir" -type f -printf '%s\n' | awk '{ s += $1 } END { print s }')"
  [ $(( 16#$size )) -eq $(( bytes / 1024 )) ] || fail "EstimatedSize is $(( 16#$size )) KiB for $bytes bytes"
}

# The text of resource type $2 (16 version details, 24 manifest) of file $1,
# UTF-16 made UTF-8 and every other byte a line break.
resource_text() {
  wrestool -x --raw --type="$2" "$1" | iconv -f UTF-16LE -t UTF-8 -c | tr -c '[:print:]' '\n' | grep -v '^$'
}

# The numbers of VS_FIXEDFILEINFO (after its signature FEEF04BD) of file $1:
# the file version, then the product version, as A.B.C.D.
fixed_versions() {
  wrestool -x --raw --type=16 "$1" | od -An -tx1 -v | tr -s ' \n' ' ' |
    sed -n 's/.* bd 04 ef fe \(\([0-9a-f][0-9a-f] \)\{20\}\).*/\1/p' | {
      read -r -a b
      local word
      word() { echo $(( 16#${b[$1 + 1]}${b[$1]} )); }
      # After the signature and the structure's version: file MS, LS, product MS, LS.
      echo "$(word 6).$(word 4).$(word 10).$(word 8) $(word 14).$(word 12).$(word 18).$(word 16)"
    }
}

# The version details Explorer shows for file $1: each "name value" pair in $2...
expect_version_details() {
  local file="$1" text pair name value; shift
  text="$(resource_text "$file" 16)"
  for pair in "$@"; do
    name="${pair%%=*}" value="${pair#*=}"
    grep -A1 -x -- "$name" <<<"$text" | tail -1 | grep -qx -- "$value" ||
      fail "$(basename "$file"): $name is not \"$value\": $(tr '\n' '|' <<<"$text")"
  done
}

resources() {
  local setup="$1" want="$2"
  command -v wrestool >/dev/null || { echo "no wrestool (icoutils): skipped"; exit 77; }
  [ -f "$setup" ] || { echo "no installer at $setup: skipped"; exit 77; }
  local quad="$want.0" manifest id
  [ "$(fixed_versions "$exe")" = "$quad $quad" ] || fail "gloamhold.exe's version numbers are $(fixed_versions "$exe")"
  [ "$(fixed_versions "$setup")" = "$quad $quad" ] || fail "the setup's version numbers are $(fixed_versions "$setup")"
  expect_version_details "$exe" "ProductName=Gloamhold" "FileDescription=Gloamhold" "ProductVersion=$want" \
    "FileVersion=$want" "OriginalFilename=gloamhold.exe" "CompanyName=The Gloamhold developers" \
    "LegalCopyright=Copyright [0-9]* The Gloamhold developers. All rights reserved."
  expect_version_details "$setup" "ProductName=Gloamhold" "FileDescription=Gloamhold $want Setup" \
    "ProductVersion=$want" "FileVersion=$want" "CompanyName=The Gloamhold developers"
  # The manifest the process starts with: per-monitor DPI, long paths, and
  # every Windows from Vista to 11 named.
  manifest="$(wrestool -x --raw --type=24 --name=1 "$exe" | tr -d '\n')"
  for id in e2011457-1546-43c5-a5fe-008deee3d3f0 35138b9a-5d96-4fbd-8e2d-a2440225f93a \
      4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38 1f676c76-80e1-4239-95bb-83d0f6d0da78 \
      8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a; do
    grep -q "supportedOS Id=\"{$id}\"" <<<"$manifest" || fail "the manifest does not name the Windows of $id"
  done
  grep -q '<dpiAwareness[^>]*>PerMonitorV2' <<<"$manifest" || fail "the manifest is not per-monitor DPI aware"
  grep -q '<dpiAware [^>]*>true/pm<' <<<"$manifest" || fail "the manifest lacks the older per-monitor DPI line"
  grep -q '<longPathAware[^>]*>true<' <<<"$manifest" || fail "the manifest does not take long paths"
  manifest="$(wrestool -x --raw --type=24 "$setup" | tr -d '\n')"
  grep -q '<dpiAwareness[^>]*>PerMonitorV2' <<<"$manifest" || fail "the installer is not DPI aware"
  # One .exe that needs no DLL beyond Windows' own.
  local dlls
  dlls="$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' |
          grep -v -x -E '(kernel32|user32|gdi32|shell32|ole32|oleaut32|advapi32|imm32|setupapi|version|winmm|msvcrt|ws2_32|cfgmgr32|hid)\.dll|api-ms-win-.*' || true)"
  [ -z "$dlls" ] || fail "gloamhold.exe needs more than Windows' own DLLs: $dlls"
}

# Two copies at once: the first is playing (a window, so it lasts as long as
# its frames take) when the second starts; each keeps what it says, the
# second in gloamhold.log, the first in its own log moved to gloamhold.1.log.
# Then each run with a message moves the others down, up to gloamhold.4.log;
# a quiet run leaves them be.
log() {
  export WINEPREFIX="${WINEPREFIX:?}-log"
  rm -rf "$WINEPREFIX"
  local server; server="$(dirname "$wine")/wineserver"
  "$wine" "$exe" --version >>"$wine_log" 2>&1 || fail "Wine did not start in a prefix of its own"
  # The first copy's session starts afresh, with the virtual display.
  "$server" -w
  local logs
  logs="$(find "$WINEPREFIX/drive_c/users" -maxdepth 3 -path '*/AppData/Roaming' | head -1)/Gloamhold"
  echo first > "$work/not-a-folder-1"
  echo second > "$work/not-a-folder-2"
  printf '0 seed 1\n600 quit\n' > "$work/s.txt"
  (cd "$work" && SDL_VIDEODRIVER= on_virtual_display 640x480 "$wine" "$exe" --window 1 --mute \
     --replay s.txt --data-dir not-a-folder-1 --state no-such-folder/state.json >>"$wine_log" 2>&1) &
  local first=$!
  local waited=0
  until grep -qs "not-a-folder-1" "$logs/gloamhold.log"; do
    kill -0 "$first" 2>/dev/null || fail "the first copy ended before it said anything"
    (( waited++ < 600 )) || fail "the first copy said nothing in a minute"
    sleep 0.1
  done
  SDL_VIDEODRIVER=dummy windows_game "$work" --headless --frames 2 --data-dir not-a-folder-2 >>"$wine_log" 2>&1 ||
    fail "the second copy failed"
  kill -0 "$first" 2>/dev/null || fail "the first copy ended before the second one had run"
  local code=0
  wait "$first" || code=$?
  [ "$code" = 1 ] || fail "the first copy exited with $code, not 1 for its state file"
  grep -q "not-a-folder-2" "$logs/gloamhold.log" || fail "the second copy's message is not in gloamhold.log"
  grep -q "not-a-folder-1" "$logs/gloamhold.1.log" || fail "the first copy's log did not move to gloamhold.1.log"
  grep -q "cannot write the state file" "$logs/gloamhold.1.log" ||
    fail "the first copy's last message did not reach its log once the second had moved it"
  if grep -q "not-a-folder-1" "$logs/gloamhold.log"; then fail "the second copy's log holds the first's"; fi
  # Five more runs with a message of their own, and a quiet one.
  local n
  for n in 3 4 5 6 7; do
    windows_game "$work" "--run-$n" >>"$wine_log" 2>&1 && fail "an unknown option was taken"
  done
  SDL_VIDEODRIVER=dummy windows_game "$work" --headless --frames 1 >>"$wine_log" 2>&1 || fail "the quiet run failed"
  for n in 0 1 2 3 4; do
    local name=gloamhold.log
    [ "$n" = 0 ] || name="gloamhold.$n.log"
    grep -q -- "--run-$(( 7 - n ))" "$logs/$name" || fail "$name is not the log of run $(( 7 - n )): $(cat "$logs/$name")"
  done
  [ ! -e "$logs/gloamhold.5.log" ] || fail "more than five logs are kept"
  "$server" -w
}

# With winemenubuilder.exe=d Wine starts explorer.exe /desktop for a
# window in the prefix, which inherits what it can of the game's handles and
# lives on: the game must end all the same when its window closes, on the
# first run of a new prefix and on the next.
exit_with_children() {
  command -v xvfb-run >/dev/null || { echo "no xvfb-run: skipped"; exit 77; }
  export WINEPREFIX="${WINEPREFIX:?}-exit"
  export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-};winemenubuilder.exe=d"
  rm -rf "$WINEPREFIX"
  local server; server="$(dirname "$wine")/wineserver"
  printf '0 seed 1\n30 quit\n' > "$work/quit.txt"
  local run code
  for run in 1 2; do
    code=0
    (cd "$work" && timeout 120 xvfb-run -a -s "-screen 0 1024x768x24" "$wine" "$exe" --window 2 --mute \
       --replay quit.txt --state "exit$run.json" --data-dir data >>"$wine_log" 2>&1) || code=$?
    [ "$code" != 124 ] || { "$server" -k || true; fail "run $run did not end after its window closed"; }
    [ "$code" = 0 ] || { "$server" -k || true; fail "run $run exited with $code"; }
    [ -f "$work/exit$run.json" ] || fail "run $run wrote no state file"
  done
  "$server" -k || true
}

one_copy() {
  export WINEPREFIX="${WINEPREFIX:?}-one-copy"
  local server; server="$(dirname "$wine")/wineserver"
  mkdir -p "$work/d"
  # The first copy says it has started (a state file it cannot write), then
  # plays on until it is stopped.
  printf '1 state no-such-folder/started.json\n' > "$work/s.txt"
  (cd "$work" && SDL_VIDEODRIVER=dummy exec "$wine" "$exe" --headless --frames 100000000 --script s.txt \
     --data-dir d > first.txt 2>&1) &
  local first=$! i
  for i in $(seq 1 1200); do
    grep -q started.json "$work/first.txt" 2>/dev/null && break
    sleep 0.1
  done
  grep -q started.json "$work/first.txt" || { kill "$first"; "$server" -k; fail "the first copy did not start"; }
  SDL_VIDEODRIVER=dummy windows_game "$work" --headless --frames 2 --data-dir d > /dev/null 2> "$work/second.txt" ||
    true
  kill "$first" 2>/dev/null || true
  "$server" -k || true
  wait "$first" 2>/dev/null || true
  grep -q "another copy of the game is playing with the save in 'd'; playing without saving" "$work/second.txt" ||
    fail "the second copy did not say the folder was taken: $(cat "$work/second.txt")"
  # Once the first has ended, a temporary file a killed save left is removed
  # at the next start, and only that.
  echo "half a record" > "$work/d/gh_save.dat.tmp.Ab12Cd"
  echo "not the game's" > "$work/d/gh_save.dat.tmp"
  SDL_VIDEODRIVER=dummy windows_game "$work" --headless --frames 2 --data-dir d >>"$wine_log" 2>&1 ||
    fail "the next copy did not run"
  "$server" -w
  [ ! -e "$work/d/gh_save.dat.tmp.Ab12Cd" ] || fail "the stale temporary file stayed"
  [ -f "$work/d/gh_save.dat.tmp" ] || fail "a file the game did not make was removed"
}

case "$check" in
  save_exchange) save_exchange "${3:-}" ;;
  window_run) window_run ;;
  window_dpi) window_dpi ;;
  command_line) command_line ;;
  installer) installer "${3:?the installer}" ;;
  resources) resources "${3:?the installer}" "${4:?the version}" ;;
  log) log ;;
  exit_with_children) exit_with_children ;;
  one_copy) one_copy ;;
  *) sed -n '2,21p' "$0"; exit 2 ;;
esac
