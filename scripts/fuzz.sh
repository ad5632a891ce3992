#!/usr/bin/env bash
# fuzz.sh BUILD_DIR SECONDS [JOBS]: runs every fuzzer for a bounded time from its seed corpus,
# JOBS of them at once (default 1). A fuzzer runs on one core, so each still gets its SECONDS.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1; secs=$2; jobs=${3:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fuzz_one() {
  local f=$1 name corpus seeds
  name=$(basename "$f")
  corpus="$work/$name"
  seeds="$root/fuzz/corpus/${name#fuzz_}"
  mkdir -p "$corpus"
  [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/
  "$f" -max_total_time="$secs" -print_final_stats=0 "$corpus" >"$corpus.log" 2>&1 && return 0
  echo "$name found a failure:"; tail -n 60 "$corpus.log"
  return 1
}

found=0 running=0 failed=0
for f in "$build"/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
  echo "fuzzing $(basename "$f") for ${secs}s"
  fuzz_one "$f" &
  running=$((running + 1))
  found=$((found + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
[ "$failed" -eq 0 ] || exit 1
echo "$found fuzzers ran clean"
