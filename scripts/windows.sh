#!/usr/bin/env bash
# Builds the Windows game here, on Debian: gloamhold.exe (64-bit, static, one
# file), the zip and the installer. Installs the mingw-w64 cross compiler, Wine
# (to run the .exe in the tests) and NSIS; builds static SDL2 and SDL2_mixer
# (WAV only) from Debian's own source packages once, keeping them in the cache
# folder under their versions, so a second run only builds the game. Two runs
# at once (from two checkouts) are safe: the cached libraries are built under
# a lock, each run in a work folder of its own.
#
#   bash scripts/windows.sh            build/windows/gloamhold.exe, the zip, the installer
#   bash scripts/windows.sh --deps     only the packages and the libraries
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
triple=x86_64-w64-mingw32
# Every build uses the machine's cores; GH_JOBS sets fewer on a shared machine.
jobs="${GH_JOBS:-$(nproc)}"
# Raised when the way the libraries are built changes, so the cache is rebuilt.
recipe=1

install_packages() {
  local wanted=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    wine64 nsis zip cmake ninja-build dpkg-dev ca-certificates
    # the checks of the built files' resources (manifest, VERSIONINFO)
    icoutils
    # the window tests: a virtual display, a screenshot of it and its windows' sizes
    xvfb xauth x11-apps x11-utils libgl1-mesa-dri
  )
  local missing=() p
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
    --no-install-recommends "${missing[@]}" >/dev/null
}

cache="${XDG_CACHE_HOME:-$HOME/.cache}/gloamhold/windows"

# An apt of our own that knows Debian's source packages: the system's own
# sources (same mirrors and suites) with deb-src, lists kept in the cache, so
# the system's apt configuration is left as it is.
source_apt() {
  local aptdir="$cache/apt"
  mkdir -p "$aptdir/parts" "$aptdir/lists/partial"
  : > "$aptdir/parts/debian-src.sources"
  if ls /etc/apt/sources.list.d/*.sources >/dev/null 2>&1; then
    sed -n '/^Types:/s/.*/Types: deb-src/;p' /etc/apt/sources.list.d/*.sources \
      >> "$aptdir/parts/debian-src.sources"
  fi
  : > "$aptdir/sources.list"
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >> "$aptdir/sources.list"
  fi
  APT_SRC=(-o Dir::Etc::SourceList="$aptdir/sources.list" -o Dir::Etc::SourceParts="$aptdir/parts"
           -o Dir::State::Lists="$aptdir/lists" -o APT::Sandbox::User=root)
  if [ ! -f "$aptdir/updated" ] || [ -n "$(find "$aptdir/updated" -mmin +1440)" ]; then
    apt-get "${APT_SRC[@]}" update -qq
    touch "$aptdir/updated"
  fi
}

source_version() {
  apt-cache "${APT_SRC[@]}" showsrc "$1" | sed -n 's/^Version: //p' | sort -V | tail -1
}

# Fetches, unpacks and builds one source package into $prefix, in this run's
# own work folder.
build_library() {
  local package="$1" version="$2"; shift 2
  local work="$run_work/$package-$version"
  mkdir -p "$work"
  (cd "$work" && apt-get "${APT_SRC[@]}" source -qq --download-only "$package=$version" >/dev/null &&
     dpkg-source -x "$(ls ./*.dsc)" src >/dev/null 2>&1)
  cmake -S "$work/src" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DGH_WINDOWS_DEPS="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >/dev/null
  cmake --build "$work/build" -j"$jobs" >/dev/null
  cmake --install "$work/build" >/dev/null
  # Its licence travels with the game that has it inside.
  mkdir -p "$prefix/licenses"
  cp "$work/src/LICENSE.txt" "$prefix/licenses/$package.txt"
  rm -rf "$work"
}

# Under the cache's lock: a second run waits for the first to finish the
# libraries (or to update the source lists) and then finds them made.
build_dependencies() {
  exec {lock}>"$cache/.lock"
  flock "$lock"
  source_apt
  local sdl mixer gcc
  sdl="$(source_version libsdl2)"
  mixer="$(source_version libsdl2-mixer)"
  gcc="$($triple-gcc-posix -dumpfullversion)"
  [ -n "$sdl" ] && [ -n "$mixer" ] || { echo "windows.sh: no source package of SDL2 or SDL2_mixer" >&2; exit 1; }
  local key="sdl2-$sdl.mixer-$mixer.gcc-$gcc.r$recipe"
  prefix="$cache/$key"
  if [ ! -f "$prefix/.complete" ]; then
    echo "Building static SDL2 $sdl and SDL2_mixer $mixer for Windows (once; kept in $prefix)"
    rm -rf "$prefix"
    run_work="$(mktemp -d "$cache/work.XXXXXX")"
    trap 'rm -rf "$run_work"' EXIT
    build_library libsdl2 "$sdl" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
      -DSDL_STATIC_PIC=OFF
    build_library libsdl2-mixer "$mixer" -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_VENDORED=OFF \
      -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
      -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
      -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_INSTALL=ON
    touch "$prefix/.complete"
    rm -rf "$run_work"
  fi
  ln -sfn "$key" "$cache/current"
  exec {lock}>&-
}

install_packages
# The asset generator and the glyph baker are built for this machine and run
# during the build: they need its compiler, FreeType and the fonts.
bash "$root/scripts/install-deps.sh" --play
mkdir -p "$cache"
build_dependencies
if [ "${1:-}" = "--deps" ]; then exit 0; fi

if [ -f "$root/scripts/compiler-cache.sh" ]; then source "$root/scripts/compiler-cache.sh"; fi
cmake -S "$root" --preset windows -DGH_WINDOWS_DEPS="$prefix" >/dev/null
# Everything the Windows checks run: the game, its packages, the test programs.
cmake --build "$root/build/windows" -j"$jobs" --target all packages
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$root/build/windows/CMakeCache.txt")"
echo "game:      $root/build/windows/gloamhold.exe"
echo "zip:       $root/build/windows/gloamhold-$version-win64.zip"
echo "installer: $root/build/windows/gloamhold-$version-win64-setup.exe"
