#!/usr/bin/env bash
# run_script_test.sh RUN.SH: scripts/run.sh in a scratch tree whose deps.sh and build.sh are
# stand-ins that talk on standard output, as cmake and apt-get do.
set -u
run_sh=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/scripts"
cp "$run_sh" "$tree/scripts/run.sh"
cat >"$tree/scripts/deps.sh" <<'STUB'
#!/usr/bin/env bash
root=$(cd "$(dirname "$0")/.." && pwd)
[ -e "$root/installed" ] && exit 0
echo "Reading package lists..."
touch "$root/installed"
STUB
cat >"$tree/scripts/build.sh" <<'STUB'
#!/usr/bin/env bash
root=$(cd "$(dirname "$0")/.." && pwd)
echo "[ 50%] Building CXX object"
if [ -e "$root/fail" ]; then echo "error: it broke"; exit 2; fi
mkdir -p "$root/$1/src/zq481"
printf '#!/bin/sh\necho "job output $*"\n' >"$root/$1/src/zq481/zq481"
chmod +x "$root/$1/src/zq481/zq481"
echo "[100%] Built target zq481"
STUB
chmod +x "$tree/scripts/"*.sh

fails=0
check() {  # what, expected, actual
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1: expected [$2], got [$3]"
    fails=$((fails + 1))
  fi
}

out=$("$tree/scripts/run.sh" export A.DAT 2>"$tree/err")
check "first run: standard output" "job output export A.DAT" "$out"
grep -q "Reading package lists" "$tree/err" && grep -q "Built target" "$tree/err" || { echo "FAIL: first run: the build's words are not on standard error"; fails=$((fails + 1)); }

out=$("$tree/scripts/run.sh" check B.DAT 2>"$tree/err")
check "second run: standard output" "job output check B.DAT" "$out"
check "second run: standard error" "" "$(cat "$tree/err")"

touch "$tree/fail"
out=$("$tree/scripts/run.sh" check B.DAT 2>"$tree/err")
status=$?
check "failed build: standard output" "" "$out"
[ "$status" -ne 0 ] || { echo "FAIL: failed build: exit status 0"; fails=$((fails + 1)); }
grep -q "error: it broke" "$tree/err" || { echo "FAIL: failed build: its words are not told"; fails=$((fails + 1)); }

[ "$fails" -eq 0 ] && echo "run.sh: all cases pass"
exit $((fails != 0))
