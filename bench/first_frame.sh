#!/usr/bin/env bash
# How long a player waits for the first picture: starts the game RUNS times
# in a x1 window (on a private virtual display unless DISPLAY is set), reads
# the moment the game reports its first frame shown (--timing) and prints the
# time from starting the process to it, each run and the median.
#   bench/first_frame.sh [GAME] [RUNS]     GAME defaults to build/release/gloamhold
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$root/build/release/gloamhold}"
runs="${2:-21}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
printf '# gloamhold input script 1\n0 seed 1\n2 quit\n' > "$work/quit.script"
measure() {
  cd "$work"
  python3 - "$game" "$runs" <<'PY'
import re, statistics, subprocess, sys, time
game, runs = sys.argv[1], int(sys.argv[2])
took = []
for _ in range(runs):
    start = time.monotonic()
    p = subprocess.run([game, "--window", "1", "--replay", "quit.script", "--timing"],
                       capture_output=True, text=True, timeout=60)
    m = re.search(r"first frame shown at ([0-9.]+) ms", p.stderr)
    if not m:
        sys.exit("no timing line from the game:\n" + p.stderr)
    took.append(float(m.group(1)) - start * 1000)
print("runs (ms):", " ".join(f"{t:.1f}" for t in took))
print(f"median {statistics.median(took):.1f} ms to the first frame over {runs} runs")
PY
}
if [ -n "${DISPLAY:-}" ]; then
  measure
else
  xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" "$game" "$runs"
fi
