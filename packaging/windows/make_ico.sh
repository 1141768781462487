#!/usr/bin/env bash
# Packs the game's icon PNGs (one for each size, drawn by the asset generator)
# into one Windows .ico, each entry stored as its PNG.
#   make_ico.sh OUT.ico ICON.png...
set -euo pipefail
out="$1"; shift
bytes() { printf "$(printf '\\x%02x' "$@")"; }
le16() { bytes $(( $1 & 255 )) $(( $1 >> 8 & 255 )); }
le32() { le16 $(( $1 & 65535 )); le16 $(( $1 >> 16 )); }
{
  le16 0; le16 1; le16 $#
  offset=$(( 6 + 16 * $# ))
  for png in "$@"; do
    # The PNG's own width and height (big-endian, at bytes 16 and 20); 256 is written as 0.
    w=$(( 16#$(od -An -tx1 -j16 -N4 "$png" | tr -d ' \n') ))
    h=$(( 16#$(od -An -tx1 -j20 -N4 "$png" | tr -d ' \n') ))
    size=$(stat -c %s "$png")
    bytes $(( w & 255 )) $(( h & 255 )) 0 0
    le16 1; le16 32; le32 "$size"; le32 "$offset"
    offset=$(( offset + size ))
  done
  cat "$@"
} > "$out"
