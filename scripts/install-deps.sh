#!/usr/bin/env bash
# Installs every Debian package that building, playing and testing Gloamhold needs;
# with --play, only those that building and playing need.
# Safe to run again: packages already present are left alone.
set -euo pipefail

# Building and playing.
PLAY_PACKAGES=(
  build-essential cmake pkg-config ninja-build
  libsdl2-dev libsdl2-mixer-dev
  # Build-only: the glyph baker draws the game's text from these fonts into
  # tables compiled into the game, which then needs no font at run time.
  libfreetype-dev xfonts-mplus xfonts-shinonome fonts-ipafont-gothic fonts-ipaexfont-mincho
)
# Tests, benchmarks and the asset previews.
DEVELOPER_PACKAGES=(
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev
  sox
  ccache
  clang libclang-rt-dev
  # the staged-install tests' validators; dpkg-shlibdeps and file for cpack's .deb
  desktop-file-utils appstream man-db groff-base dpkg-dev file
)

PACKAGES=("${PLAY_PACKAGES[@]}")
if [ "${1:-}" != "--play" ]; then PACKAGES+=("${DEVELOPER_PACKAGES[@]}"); fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
# Another apt at work (an unattended upgrade, a second terminal) holds the lock:
# wait for it rather than fail at once.
APT=(apt-get -o DPkg::Lock::Timeout=600)
$SUDO "${APT[@]}" update -qq
$SUDO "${APT[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
