#!/usr/bin/env bash
# Checks the formatting, builds everything and runs every test: the normal build, a second
# build of the Debian package that must give the same bytes, the sanitizer build, the thread
# sanitizer build on the tests with threads, a clang check of every source, then the fuzzers.
# The time of each step is told at the end.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
"$root/scripts/deps.sh"

steps=""
step_start=$SECONDS
step_done() {
  steps+=$(printf '%6ss  %s' $((SECONDS - step_start)) "$1")$'\n'
  step_start=$SECONDS
}

# Formatting is the tool's: any file of ours that clang-format would change fails the run.
sources() {
  if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$root" ls-files -z '*.cpp' '*.h'
  else
    (cd "$root" && find src tools tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0)
  fi
}
(cd "$root" && sources | xargs -0 clang-format --dry-run -Werror)
step_done "formatting"

# The tests need no debugging information: the code is the same without it, and it is a third
# of the compiler's work on the tests. The sanitizer builds keep line tables for their reports,
# build the libraries and programs at -O1 as the sanitizers advise and the test programs' own
# code at -O0 (instrumented, their optimisation is most of the build), leave the warnings to
# the builds that check them, and leave out the benchmarks, which they never run.
plain=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG")
checked=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"
         -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DTESSALY_TEST_OPTIMIZE=-O0
         -DTESSALY_WERROR=OFF -DTESSALY_BENCH=OFF)

"$root/scripts/build.sh" build-test "${plain[@]}"
step_done "build"
(cd "$root/build-test" && ctest --output-on-failure -j "$jobs")
step_done "tests"

# The Debian package (lintian and hardening are a test above) built a second time, only what
# it ships, in other folders: it must give the same package byte for byte.
"$root/tests/package/reproducible_test.sh" "$root/build-test" "$root/build-package" "$jobs"
step_done "package built twice"

"$root/scripts/build.sh" build-asan -DTESSALY_SANITIZE=ON "${checked[@]}"
step_done "build, address and undefined-behaviour sanitizers"
(cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
   ctest --output-on-failure -j "$jobs")
step_done "tests, address and undefined-behaviour sanitizers"

# The thread sanitizer on what runs threads: the transfer windows' workers, several ports at
# once, the stop signals and the posted calls. Only those tests and the programs they start are
# built. A report fails the run even when it came from a program a test started and the test
# passed: the reports go to files.
tsan_tests='^(TransferWindow|Transfer|Verify|ReadBackup|Faults/FailedRead|FleetTest|StopScreen|PostedEvents)\.|^(TransferTest|SaveTest)\.Signal'
cmake -S "$root" -B "$root/build-tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALY_TSAN=ON \
  "${checked[@]}" >/dev/null
cmake --build "$root/build-tsan" -j "$jobs" --target zq481 zq481-radio transfer_window_test \
  transfer_screen_test cli_test app_stop_screen_test ui_test
step_done "build, thread sanitizer"
rm -rf "$root/build-tsan/reports" && mkdir "$root/build-tsan/reports"
(cd "$root/build-tsan" &&
   TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:log_path=$root/build-tsan/reports/tsan" \
   ctest --output-on-failure -j "$jobs" -R "$tsan_tests")
if compgen -G "$root/build-tsan/reports/tsan*" >/dev/null; then
  cat "$root"/build-tsan/reports/tsan*
  echo "The thread sanitizer reported the above." >&2
  exit 1
fi
step_done "tests, thread sanitizer"

# Every source under clang too, tests included, for its warnings and what it refuses: the tests
# ran above, so it only checks (no code, no objects, no linking).
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-clang" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  >/dev/null
cmake -DCOMMANDS="$root/build-clang/compile_commands.json" -DOUT="$root/build-clang/check.sh" \
  -P "$root/cmake/syntax_commands.cmake"
tr '\n' '\0' <"$root/build-clang/check.sh" | xargs -0 -n 1 -P "$jobs" sh -c
step_done "clang check"

CC=clang CXX=clang++ "$root/scripts/build.sh" build-fuzz -DTESSALY_FUZZ=ON "${checked[@]:0:2}"
step_done "build, fuzzers"
"$root/scripts/fuzz.sh" "$root/build-fuzz" "${FUZZ_SECONDS:-20}" "$jobs"
step_done "fuzzers"
printf 'Time per step:\n%s' "$steps"
echo "All tests passed."
