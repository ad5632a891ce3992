#!/usr/bin/env bash
# Checks the formatting, builds everything and runs every test: the normal build, the sanitizer
# build, a clang build of everything, then the fuzzers.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
"$root/scripts/deps.sh"

# Formatting is the tool's: any file of ours that clang-format would change fails the run.
sources() {
  if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$root" ls-files -z '*.cpp' '*.h'
  else
    (cd "$root" && find src tools tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0)
  fi
}
(cd "$root" && sources | xargs -0 clang-format --dry-run -Werror)

"$root/scripts/build.sh" build-test
(cd "$root/build-test" && ctest --output-on-failure -j "$jobs")

"$root/scripts/build.sh" build-asan -DTESSALY_SANITIZE=ON
(cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
   ctest --output-on-failure -j "$jobs")

# Everything under clang too, tests included, for its warnings and what it refuses (they ran above).
CC=clang CXX=clang++ "$root/scripts/build.sh" build-clang

CC=clang CXX=clang++ "$root/scripts/build.sh" build-fuzz -DTESSALY_FUZZ=ON
"$root/scripts/fuzz.sh" "$root/build-fuzz" "${FUZZ_SECONDS:-20}"
echo "All tests passed."
