#!/usr/bin/env bash
# The package as a Debian maintainer tries it: lintian --pedantic finds no error and no warning,
# the programs carry Debian's hardening, and a second build of the same tree, its source and
# its build in other folders and only what the package ships, gives the same .deb byte for
# byte, with no path of either build in it. What the package holds and how it installs is
# Package.InstallsRunsAndRemoves (package_test.sh).
# maintainer_test.sh BUILD-DIR WORK-DIR [JOBS]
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
# One time for both builds, as dpkg-buildpackage gives one: the last commit's.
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

# The same compiler and flags as the first build.
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
type=$(cache CMAKE_BUILD_TYPE)
same=()
for var in CMAKE_BUILD_TYPE CMAKE_C_COMPILER CMAKE_CXX_COMPILER CMAKE_C_FLAGS CMAKE_CXX_FLAGS \
  "CMAKE_C_FLAGS_${type^^}" "CMAKE_CXX_FLAGS_${type^^}" CMAKE_EXE_LINKER_FLAGS \
  TESSALY_HARDEN TESSALY_MAINTAINER; do
  grep -q "^$var:" "$build/CMakeCache.txt" && same+=("-D$var=$(cache "$var")")
done
cmake -S "$work/source" -B "$work/build" "${same[@]}" -DTESSALY_TESTS=OFF -DTESSALY_BENCH=OFF \
  >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; fail "configure"; }
cmake --build "$work/build" -j "$jobs" >"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "build"; }
package "$work/build" "$work/out-2"
deb=$(echo "$work"/out-1/*.deb)
deb2=$(echo "$work"/out-2/*.deb)

for n in 1 2; do
  mkdir "$work/files-$n"
  dpkg-deb -R "$work/out-$n"/*.deb "$work/files-$n"
done
if ! cmp -s "$deb" "$deb2"; then
  diff -r "$work/files-1" "$work/files-2" >&2 || true
  fail "two builds of one tree gave different packages ($deb, $deb2)"
fi
for f in "$work"/files-1/usr/bin/*; do
  for path in "$root" "$build" "$work"; do
    ! grep -qF "$path" "$f" || fail "$f holds the build path $path"
  done
done

# Debian's hardening, as hardening-check reads it.
for f in "$work"/files-1/usr/bin/*; do
  readelf -lW "$f" | grep -q GNU_RELRO || fail "$f: no relro"
  readelf -dW "$f" | grep -q 'FLAGS.*BIND_NOW' || fail "$f: not bound now"
  symbols=$(readelf --dyn-syms -W "$f")
  grep -q '__stack_chk_fail' <<<"$symbols" || fail "$f: no stack protector"
  grep -oE '__[a-z0-9_]+_chk' <<<"$symbols" | grep -qv '^__stack_chk' || fail "$f: no fortified calls"
done

lintian --pedantic --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log"; fail "lintian"; }
echo "package: $(basename "$deb") lintian --pedantic clean, hardened, the same from two builds" \
  "($((SECONDS - start)) s)"
