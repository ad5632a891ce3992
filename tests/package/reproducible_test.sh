#!/usr/bin/env bash
# Two builds of one tree give the same Debian package byte for byte. The second builds a copy of
# the source in another folder, as a checkout under umask 002 leaves it, in another build folder
# under that umask, and only what the package ships. Neither build's path nor the host's name
# may be in the programs. What the package holds, lintian and the hardening are checked by
# Package.LintianCleanInstallsRunsAndRemoves (package_test.sh).
# reproducible_test.sh BUILD-DIR WORK-DIR [JOBS]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
work=$2
jobs=${3:-2}
start=$SECONDS
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

rm -rf "$work" && mkdir -p "$work/source" "$work/out-1" "$work/out-2"
work=$(cd "$work" && pwd)
# One time for both builds, as dpkg-buildpackage gives one: the builder's, else the last
# commit's.
cmake -DSOURCE="$root" -DOUT="$work/epoch" -P "$root/packaging/source_date_epoch.cmake"
SOURCE_DATE_EPOCH=$(cat "$work/epoch")
export SOURCE_DATE_EPOCH

package() {  # package BUILD OUT
  cpack -G DEB --config "$1/CPackConfig.cmake" -B "$2" >"$2.log" 2>&1 || { cat "$2.log"; fail "cpack $1"; }
  set -- "$2"/*.deb
  [ $# -eq 1 ] && [ -f "$1" ] || fail "expected one .deb, found: $*"
}
package "$build" "$work/out-1"

# The tree as it is, changes not yet committed included.
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$root" && git ls-files -z -co --exclude-standard | tar --null -T - --ignore-failed-read -cf -)
else
  (cd "$root" && tar --exclude='./build*' -cf - .)
fi | tar -xf - -C "$work/source"
chmod -R g+w "$work/source"

# The same compiler and flags as the first build.
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
type=$(cache CMAKE_BUILD_TYPE)
same=()
for var in CMAKE_BUILD_TYPE CMAKE_C_COMPILER CMAKE_CXX_COMPILER CMAKE_C_FLAGS CMAKE_CXX_FLAGS \
  "CMAKE_C_FLAGS_${type^^}" "CMAKE_CXX_FLAGS_${type^^}" CMAKE_EXE_LINKER_FLAGS \
  TESSALY_HARDEN TESSALY_MAINTAINER; do
  grep -q "^$var:" "$build/CMakeCache.txt" && same+=("-D$var=$(cache "$var")")
done
(
  umask 0002
  cmake -S "$work/source" -B "$work/build" "${same[@]}" -DTESSALY_TESTS=OFF -DTESSALY_BENCH=OFF \
    >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; fail "configure"; }
  cmake --build "$work/build" -j "$jobs" >"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "build"; }
  package "$work/build" "$work/out-2"
)
deb=$(echo "$work"/out-1/*.deb)
deb2=$(echo "$work"/out-2/*.deb)

if ! cmp -s "$deb" "$deb2"; then
  for n in 1 2; do
    mkdir "$work/files-$n"
    dpkg-deb -R "$work/out-$n"/*.deb "$work/files-$n"
    (cd "$work/files-$n" && find . -printf '%M %TY-%Tm-%Td %TT %p\n' | sort -k4) >"$work/list-$n"
  done
  diff "$work/list-1" "$work/list-2" >&2 || true
  diff -r "$work/files-1" "$work/files-2" >&2 || true
  fail "two builds of one tree gave different packages ($deb, $deb2)"
fi

# The paths differ between the two builds, so the same bytes hold neither; the host is the same.
host=$(uname -n)
mkdir "$work/files"
dpkg-deb -x "$deb" "$work/files"
for f in "$work"/files/usr/bin/*; do
  # A short name such as "vm" is found in any binary.
  [ ${#host} -lt 6 ] || ! grep -qF "$host" "$f" || fail "$f holds the host's name $host"
done
echo "package: $(basename "$deb") the same from two builds ($((SECONDS - start)) s)"
