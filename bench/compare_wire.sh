#!/bin/sh
# What goes over the wire in bench_transfer's write, read and cancelled write, as the radio
# simulator logs it, for two builds' programs: the same bytes and notes in the same order, time
# stamps and the device name aside.
# Usage: bench/compare_wire.sh BUILD_BEFORE BUILD_AFTER   (build folders; the after one's bench runs both)
set -eu
before=$1 after=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for side in before after; do
  eval build=\$$side
  "$after/bench/bench_transfer" "$build/src/zq481/zq481" "$build/tools/zq481-radio/zq481-radio" \
    "$out/$side.log" >"$out/$side.txt" || true
  cat "$out/$side.txt"
  # Drop the leading milliseconds and the line naming the device.
  sed -E 's/^ *[0-9]+  //' "$out/$side.log" | grep -v '^open ' >"$out/$side.wire"
done
lines=$(wc -l <"$out/after.wire")
if cmp -s "$out/before.wire" "$out/after.wire"; then
  echo "compare_wire: the same $lines log lines before and after"
else
  diff "$out/before.wire" "$out/after.wire" | head -20
  echo "compare_wire: the wire differs"
  exit 1
fi
