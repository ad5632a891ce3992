#!/usr/bin/env bash
# Builds the program and starts it. Standard output is the program's alone: the build speaks on
# standard error, the first time and when it fails.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
program="$root/build/src/zq481/zq481"
"$root/scripts/deps.sh" >&2
if [ ! -x "$program" ]; then
  echo "run.sh: building zq481 the first time; later runs build quietly" >&2
  "$root/scripts/build.sh" build -DTESSALY_TESTS=OFF >&2
else
  log=$(mktemp)
  if ! "$root/scripts/build.sh" build -DTESSALY_TESTS=OFF >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    echo "run.sh: the build failed" >&2
    exit 1
  fi
  rm -f "$log"
fi
exec "$program" "$@"
