#!/bin/sh
# Builds the Debian package from a build tree, has lintian --pedantic judge it (no error, no
# warning) and checks Debian's hardening in its programs, installs it into a scratch root with
# dpkg, runs the installed copy, then removes it again. The machine's own packages are not
# touched. A build that does not ship (sanitizers, Debug) skips lintian and the hardening.
# package_test.sh BUILD-DIR shipped|unshipped
set -eu
build=$1
kind=${2:-shipped}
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
package_version=$(dpkg-deb -f "$deb" Version)
[ "$(dpkg-deb -f "$deb" Suggests)" = cups-client ] || fail "Suggests"
# Completion needs bash-completion, which a minimal system lacks.
[ "$(dpkg-deb -f "$deb" Recommends)" = bash-completion ] || fail "Recommends"
# Depends comes from the libraries the programs link, found by dpkg-shlibdeps.
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libfinal; do
  echo "$depends" | grep -q "$lib" || fail "Depends lacks $lib: $depends"
done
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
for f in ./usr/bin/zq481 ./usr/bin/zq481-radio ./usr/share/zq481/zq481.H16 \
  ./usr/share/man/man1/zq481.1.gz ./usr/share/man/man1/zq481-radio.1.gz \
  ./usr/share/bash-completion/completions/zq481 ./etc/zq481/zq481.INI \
  ./usr/share/doc/tessaly/copyright ./usr/share/doc/tessaly/changelog.gz \
  ./usr/share/doc/tessaly/README.md.gz ./usr/share/doc/tessaly/command_line.md.gz; do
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

if [ "$kind" = shipped ]; then
  lintian --pedantic --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log"; fail "lintian"; }
  # Debian's hardening as hardening-check reads it: relro, bind now, the stack protector and
  # fortified calls.
  for f in "$root"/usr/bin/*; do
    readelf -lW "$f" | grep -q GNU_RELRO || fail "$f: no relro"
    readelf -dW "$f" | grep -q 'FLAGS.*BIND_NOW' || fail "$f: not bound now"
    readelf --dyn-syms -W "$f" >"$work/symbols"
    grep -q '__stack_chk_fail' "$work/symbols" || fail "$f: no stack protector"
    grep -oE '__[a-z0-9_]+_chk' "$work/symbols" | grep -qv '^__stack_chk' || fail "$f: no fortified calls"
  done
fi
version=$("$root/usr/bin/zq481" --version </dev/null)
[ "$version" = "ZQ481V/U Tessaly Version 1.00" ] || fail "zq481 --version said: $version"
"$root/usr/bin/zq481-radio" --help </dev/null | grep -q "pseudo-terminal" || fail "zq481-radio"
version=$("$root/usr/bin/zq481-radio" --version </dev/null)
[ "$version" = "zq481-radio $package_version" ] || fail "zq481-radio --version said: $version"

# The copyright names the licences, the changelog is Debian's form of CHANGELOG.md.
doc=$root/usr/share/doc/tessaly
head -1 "$doc/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
  fail "copyright is not machine-readable"
for licence in Expat BSD-3-clause; do
  grep -q "^License: $licence\$" "$doc/copyright" || fail "copyright lacks $licence"
done
zcat "$doc/changelog.gz" | head -1 | grep -qx "tessaly ($package_version) unstable; urgency=medium" ||
  fail "changelog: $(zcat "$doc/changelog.gz" | head -1)"
zcat "$doc/command_line.md.gz" | grep -q '^```yaml' || fail "command_line.md lacks its YAML example"
page=$(MANPATH="$root/usr/share/man" man -w zq481)
[ "$page" = "$root/usr/share/man/man1/zq481.1.gz" ] || fail "man -w zq481 gave: $page"
MANPATH="$root/usr/share/man" MANWIDTH=80 man zq481-radio 2>&1 | grep -q "clone mode" ||
  fail "man zq481-radio"
# The footer tells the version; the date is the last commit's, the same in every build.
for page in zq481 zq481-radio; do
  zcat "$root/usr/share/man/man1/$page.1.gz" | grep -q "^\.TH \"$page\" \"1\" \"[0-9-]*\" \"Tessaly $package_version\"" ||
    fail "$page(1) footer: $(zcat "$root/usr/share/man/man1/$page.1.gz" | grep '^\.TH')"
done

$dpkg -r tessaly >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -r"; }
[ ! -e "$root/usr/bin/zq481" ] && [ ! -e "$root/usr/share/man/man1/zq481.1.gz" ] ||
  fail "files left after dpkg -r"
echo "package: $(basename "$deb") ($kind) installs, runs and removes cleanly"
