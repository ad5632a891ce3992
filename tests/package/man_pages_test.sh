#!/bin/sh
# Each man page renders with groff and with man without a single warning.
set -u
status=0
for page in "$@"; do
  for render in "groff -man -ww -z $page" "man --warnings -l $page"; do
    err=$(MANWIDTH=80 LC_ALL=C.UTF-8 $render 2>&1 >/dev/null)
    if [ $? -ne 0 ] || [ -n "$err" ]; then
      echo "FAIL: $render"
      echo "$err"
      status=1
    fi
  done
  # Every section a reader looks for is there.
  for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" "SEE ALSO"; do
    grep -q "^\.SH \"*$section\"*\$" "$page" || { echo "FAIL: $page has no $section"; status=1; }
  done
done
[ $# -gt 0 ] || { echo "FAIL: no pages"; status=1; }
exit $status
