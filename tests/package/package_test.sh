#!/bin/sh
# Builds the Debian package from a build tree, installs it into a scratch root with dpkg, runs
# the installed copy, then removes it again. The machine's own packages are not touched.
# package_test.sh BUILD-DIR
set -eu
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
set -- "$work"/out/*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "expected one .deb, found: $*"
deb=$1

[ "$(dpkg-deb -f "$deb" Package)" = tessaly ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Suggests)" = cups-client ] || fail "Suggests"
# Depends comes from the libraries the programs link, found by dpkg-shlibdeps.
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libfinal; do
  echo "$depends" | grep -q "$lib" || fail "Depends lacks $lib: $depends"
done
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
for f in ./usr/bin/zq481 ./usr/bin/zq481-radio ./usr/share/zq481/zq481.H16 \
  ./usr/share/man/man1/zq481.1.gz ./usr/share/man/man1/zq481-radio.1.gz \
  ./usr/share/bash-completion/completions/zq481 ./etc/zq481/zq481.INI; do
  grep -qx "$f" "$work/contents" || fail "the package lacks $f"
done
# The system-wide settings are the administrator's once installed, and hold only examples.
dpkg-deb -e "$deb" "$work/control"
grep -qx /etc/zq481/zq481.INI "$work/control/conffiles" || fail "zq481.INI is not a conffile"

root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
: >"$root/var/lib/dpkg/status"
# The scratch root has no package database to satisfy Depends, a user's PATH may lack /sbin,
# and a container's dpkg may be told to leave out man pages: install everything regardless.
dpkg="dpkg --root=$root --log=/dev/null --force-not-root --force-bad-path --force-depends"
$dpkg --path-include='*' -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -i"; }

grep -v '^#' "$root/etc/zq481/zq481.INI" | grep -q . && fail "zq481.INI sets something"
version=$("$root/usr/bin/zq481" --version </dev/null)
[ "$version" = "ZQ481V/U Tessaly Version 1.00" ] || fail "zq481 --version said: $version"
"$root/usr/bin/zq481-radio" --help </dev/null | grep -q "pseudo-terminal" || fail "zq481-radio"
page=$(MANPATH="$root/usr/share/man" man -w zq481)
[ "$page" = "$root/usr/share/man/man1/zq481.1.gz" ] || fail "man -w zq481 gave: $page"
MANPATH="$root/usr/share/man" MANWIDTH=80 man zq481-radio 2>&1 | grep -q "clone mode" ||
  fail "man zq481-radio"

$dpkg -r tessaly >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -r"; }
[ ! -e "$root/usr/bin/zq481" ] && [ ! -e "$root/usr/share/man/man1/zq481.1.gz" ] ||
  fail "files left after dpkg -r"
echo "package: $(basename "$deb") installs, runs and removes cleanly"
