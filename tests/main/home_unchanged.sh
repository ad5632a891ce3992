#!/bin/sh
# The suite's check on the home it was started in: "record" lists it before the first test,
# "compare" fails when a test left a file there. The home's own entries are listed, and
# everything in the folders where programs keep settings, data and caches.
# home_unchanged.sh record|compare LISTING
set -eu
home=${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}
listing() {
  [ -d "$home" ] || return 0
  find "$home" -mindepth 1 -maxdepth 1
  for dir in .config .local .cache; do
    [ -d "$home/$dir" ] && find "$home/$dir" -mindepth 1 -xdev
  done
  return 0
}
case $1 in
record) listing | LC_ALL=C sort >"$2" ;;
compare)
  listing | LC_ALL=C sort >"$2.after"
  left=$(LC_ALL=C comm -13 "$2" "$2.after")
  if [ -n "$left" ]; then
    echo "The tests left these in $home:"
    echo "$left"
    exit 1
  fi
  echo "$home is as the tests found it"
  ;;
esac
