#!/usr/bin/env bash
# The game on a web page. Installs what the browser build needs (emscripten,
# node and chromium from Debian, puppeteer-core from npm), builds the page with
# emscripten and serves it on 127.0.0.1 until stopped.
#
#   bash scripts/web.sh           build, then serve; prints the URL to open
#   bash scripts/web.sh build     build only (build/web/page)
#   bash scripts/web.sh test      build, then the web tests: the golden replays
#                                 under node, the page in Chromium (against the
#                                 native game, built first: GH_NATIVE_GAME, or
#                                 build/tests, release or debug as configured,
#                                 else a new build/release)
#   bash scripts/web.sh bench     first picture, frame rate and transfer size
#                                 in headless Chromium, and screenshots to look at
#
# PORT picks the port (default 8023).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/gloamhold"
# The last puppeteer-core that runs on Debian's node (18 and 20).
puppeteer_version=24.43.1

install_packages() {
  # The generator is built for this machine with the native compilers.
  bash "$root/scripts/install-deps.sh" --play
  local missing=() p
  for p in emscripten chromium; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  # A node that came with its own npm (as NodeSource's does) stays as it is.
  command -v node >/dev/null || missing+=(nodejs)
  command -v npm >/dev/null || missing+=(npm)
  if [ ${#missing[@]} -gt 0 ]; then
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
      --no-install-recommends "${missing[@]}" >/dev/null
  fi
}

install_puppeteer() {
  if [ ! -f "$cache/npm/node_modules/puppeteer-core/package.json" ] ||
     ! grep -q "\"version\": \"$puppeteer_version\"" "$cache/npm/node_modules/puppeteer-core/package.json"; then
    mkdir -p "$cache/npm"
    npm install --no-audit --no-fund --loglevel=error --prefix "$cache/npm" \
      "puppeteer-core@$puppeteer_version" >/dev/null
  fi
}

build() {
  # The generator and the glyph baker run on this machine (the preset builds
  # them for it first) and write what the page embeds.
  # Emscripten's optimiser loads acorn from Debian's shared node modules,
  # which node does not search by itself.
  export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
  # Emscripten's C and C++ libraries come built with Debian's package, in a
  # frozen cache of its own: nothing of emscripten's is built here. The
  # game's own sources go through the compiler cache inside em++ (which calls
  # clang through the wrapper), the tools built for this machine as usual.
  source "$root/scripts/compiler-cache.sh"
  if [ -n "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ]; then export EM_COMPILER_WRAPPER=ccache; fi
  cmake -S "$root" --preset web -DCMAKE_C_COMPILER_LAUNCHER= -DCMAKE_CXX_COMPILER_LAUNCHER= "$@" >/dev/null
  cmake --build "$root/build/web" -j2
}

# The native game whose headless pictures the page must match, brought up to
# date: the one GH_NATIVE_GAME names, or the first configured build tree's,
# or one built for the purpose (build/release).
native_game() {
  if [ -n "${GH_NATIVE_GAME:-}" ]; then
    echo "$GH_NATIVE_GAME"
    return
  fi
  local tree
  for tree in tests release debug; do
    if [ -f "$root/build/$tree/CMakeCache.txt" ]; then
      cmake --build "$root/build/$tree" --target gloamhold -j"$(jobs)" >/dev/null
      echo "$root/build/$tree/gloamhold"
      return
    fi
  done
  (source "$root/scripts/compiler-cache.sh" && cmake -S "$root" --preset release >/dev/null &&
   cmake --build "$root/build/release" --target gloamhold -j"$(jobs)" >/dev/null)
  echo "$root/build/release/gloamhold"
}

# At most 8 compilers at once, fewer on a smaller machine.
jobs() {
  local n
  n="$(nproc)"
  echo $((n < 8 ? n : 8))
}

case "${1:-serve}" in
  serve)
    install_packages
    build
    exec node "$root/tools/web/serve.mjs" "$root/build/web/page" "${PORT:-8023}"
    ;;
  build)
    install_packages
    build
    ;;
  test)
    install_packages
    install_puppeteer
    native="$(native_game)"
    build "-DGH_NATIVE_GAME=$native"
    export NODE_PATH="$cache/npm/node_modules:/usr/share/nodejs"
    cd "$root/build/web"
    ctest --output-on-failure --timeout 600
    ;;
  bench)
    install_packages
    install_puppeteer
    build
    NODE_PATH="$cache/npm/node_modules" node "$root/bench/web/page_bench.mjs" "$root/build/web/page" \
      "$root/build/web/bench"
    ;;
  *)
    sed -n '2,18p' "$0" >&2
    exit 2
    ;;
esac
