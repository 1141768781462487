#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang, AddressSanitizer and
# UndefinedBehaviorSanitizer over the whole game library) and runs each one
# from its checked-in seed corpus.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]   SECONDS per target (default 20);
#                                           targets: save_record_fuzz script_fuzz
#                                           command_line_fuzz (default all)
#   FUZZ_KEEP=1 scripts/fuzz.sh 3600        a long run that merges the new inputs
#                                           it found into fuzz/corpus/
#
# Any crash is written to build/fuzz/artifacts/ and fails the run; once mended,
# add the input to fuzz/corpus/TARGET/ so every later run replays it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/compiler-cache.sh"
seconds="${1:-20}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(save_record_fuzz script_fuzz command_line_fuzz)

cmake -S "$root" --preset fuzz >/dev/null
cmake --build "$root/build/fuzz" -j"$(nproc)" --target "${targets[@]}"

artifacts="$root/build/fuzz/artifacts"
mkdir -p "$artifacts"
status=0
for t in "${targets[@]}"; do
  work="$(mktemp -d)"
  cp -r "$root/fuzz/corpus/$t/." "$work/"
  log="$root/build/fuzz/$t.log"
  if SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy "$root/build/fuzz/fuzz/$t" "$work" \
      -max_total_time="$seconds" -max_len=1024 -timeout=30 -rss_limit_mb=4096 \
      -print_final_stats=1 -artifact_prefix="$artifacts/$t-" > "$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "$t: $runs runs in ${seconds} s ($(( runs / seconds )) per second), no crash"
    if [ "${FUZZ_KEEP:-0}" = 1 ]; then
      "$root/build/fuzz/fuzz/$t" -merge=1 "$root/fuzz/corpus/$t" "$work" >/dev/null 2>&1
    fi
  else
    echo "$t: FAILED; the input is in $artifacts/, the log in $log:"
    grep -E "ERROR|runtime error|SUMMARY|Test unit written" "$log" | head -20
    status=1
  fi
  rm -rf "$work"
done
exit $status
