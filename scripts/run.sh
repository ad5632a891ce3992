#!/usr/bin/env bash
# Builds the program and starts it.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh" build -DTESSALY_TESTS=OFF
exec "$root/build/src/zq481/zq481" "$@"
