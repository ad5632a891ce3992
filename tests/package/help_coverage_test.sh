#!/usr/bin/env bash
# Every command and option that zq481 --help lists is in the man page and is completed, and
# neither names a command that --help does not list.
# help_coverage_test.sh PROGRAM MAN-SOURCE COMPLETION-FILE
set -u
program=$1 man=$2
source "$3"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
completes() {
  COMP_WORDS=(zq481 "$1" "--")
  COMP_CWORD=2
  _zq481
  [[ " ${COMPREPLY[*]} " == *" $2 "* ]]
}
commands=$("$program" --help </dev/null | sed -n '/^Subcommands:/,/^$/s/^  \([a-z][a-z-]*\) .*/\1/p')
[[ -n $commands ]] || fail "no commands in $program --help"
for command in $commands; do
  grep -q "^\*zq481 $command\*" "$man" || fail "man page: no synopsis line for $command"
  grep -q "^\*$command\* " "$man" || fail "man page: $command is not described"
  [[ " $_zq481_commands " == *" $command "* ]] || fail "completion: no command $command"
  options=$("$program" "$command" --help </dev/null |
    sed -n '/^Options:/,/^$/s/^  \(-[a-z],\)\{0,1\}\(--[a-z][a-z-]*\).*/\2/p')
  for option in $options; do
    grep -q -- "\*$option\*" "$man" || fail "man page: $command $option"
    completes "$command" "$option" || fail "completion: $command $option"
  done
done
for command in $_zq481_commands $(sed -n 's/^\*zq481 \([a-z][a-z-]*\)\*.*/\1/p' "$man"); do
  [[ " $(echo $commands) " == *" $command "* ]] || fail "$command is not a command of $program --help"
done
[[ $failures -eq 0 ]] || exit 1
echo "help coverage: $(echo $commands | wc -w) commands"
