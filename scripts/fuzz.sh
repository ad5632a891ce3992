#!/usr/bin/env bash
# fuzz.sh BUILD_DIR SECONDS: runs every fuzzer for a bounded time from its seed corpus.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1; secs=$2
found=0
for f in "$build"/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  seeds="$root/fuzz/corpus/${name#fuzz_}"
  work=$(mktemp -d)
  [ -d "$seeds" ] && cp -r "$seeds"/. "$work"/
  echo "fuzzing $name for ${secs}s"
  "$f" -max_total_time="$secs" -print_final_stats=0 "$work" >"$work.log" 2>&1 || {
    echo "$name found a failure:"; tail -n 60 "$work.log"; rm -rf "$work" "$work.log"; exit 1; }
  rm -rf "$work" "$work.log"
  found=$((found + 1))
done
echo "$found fuzzers ran clean"
