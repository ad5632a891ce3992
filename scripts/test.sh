#!/usr/bin/env bash
# Builds everything and runs every test: the normal build, the sanitizer build, then the fuzzers.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
"$root/scripts/deps.sh"

"$root/scripts/build.sh" build-test
(cd "$root/build-test" && ctest --output-on-failure -j "$jobs")

"$root/scripts/build.sh" build-asan -DTESSALY_SANITIZE=ON
(cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
   ctest --output-on-failure -j "$jobs")

CC=clang CXX=clang++ "$root/scripts/build.sh" build-fuzz -DTESSALY_FUZZ=ON
"$root/scripts/fuzz.sh" "$root/build-fuzz" "${FUZZ_SECONDS:-20}"
echo "All tests passed."
