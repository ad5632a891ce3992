#!/usr/bin/env bash
# Tab completion as bash does it: COMP_WORDS and COMP_CWORD in, COMPREPLY out.
# completion_test.sh COMPLETION-FILE
set -u
source "$1"
complete -p zq481 | grep -q -- '-F _zq481' || { echo "FAIL: not registered for zq481"; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
mkdir sub
touch RADIO1.DAT old.dat notes.txt fleet.yaml chan.csv mem.bin "two words.DAT" sub/inner.DAT

# The candidates for a line typed up to the cursor (words split at blanks, as bash does with an
# unquoted line; '=' is a word of its own, as COMP_WORDBREAKS makes it), sorted, '|' between.
candidates() {
  local line=$1
  read -ra COMP_WORDS <<<"$line"
  [[ $line == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE=$line
  COMP_POINT=${#line}
  _zq481 zq481 "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd'|'
}

failures=0
while IFS=';' read -r line want; do
  [[ -z $line || $line == \#* ]] && continue
  got=$(candidates "$line")
  if [[ $got != "$want" ]]; then
    echo "FAIL: '$line' gave '$got', expected '$want'"
    failures=$((failures + 1))
  fi
done <<'CASES'
# Commands, and data files for the full-screen program.
zq481 wr;write
zq481 ;RADIO1.DAT|backups|check|diff|export|help|image|import|old.dat|parse|ports|print|read|sub|two words.DAT|verify|write
zq481 R;RADIO1.DAT
zq481 p;parse|ports|print
zq481 --no-m;--no-mouse
zq481 --enc;--encoding=
zq481 --encoding = ;ascii|pc|utf8|vt100
zq481 --ver;--version
# Each command's own options.
zq481 write RADIO1.DAT --;--backup|--help|--json|--log|--port|--record|--repeat|--roster|--verify
zq481 read OUT.DAT --;--help|--json|--log|--port
zq481 print RADIO1.DAT --c;--channels|--common
zq481 ports -;--help|--json|--probe
zq481 diff a b --;--help|--json
zq481 backups -;--help|--json
zq481 check RADIO1.DAT --;--help|--json
# help: the commands.
zq481 help p;parse|ports|print
zq481 help write ;
# Ports: COM1..COM4, or a device path.
zq481 write RADIO1.DAT --port ;COM1|COM2|COM3|COM4
zq481 read OUT.DAT --port com;COM1|COM2|COM3|COM4
zq481 read OUT.DAT --port C;COM1|COM2|COM3|COM4
zq481 verify RADIO1.DAT --port = CO;COM1|COM2|COM3|COM4
zq481 write RADIO1.DAT --port ./s;./sub
# Files of the kinds each argument takes.
zq481 write ;RADIO1.DAT|old.dat|sub|two words.DAT
zq481 write sub/;sub/inner.DAT
zq481 write RADIO1.DAT --backup o;old.dat
zq481 write RADIO1.DAT --log n;notes.txt
zq481 write RADIO1.DAT --roster ;chan.csv|sub
zq481 parse ;mem.bin|sub
zq481 parse mem.bin -o ;RADIO1.DAT|old.dat|sub|two words.DAT
zq481 image RADIO1.DAT --output ;mem.bin|sub
zq481 import ;chan.csv|fleet.yaml|sub
zq481 import fleet.yaml -o ;RADIO1.DAT|old.dat|sub|two words.DAT
zq481 import chan.csv -o x.DAT --base ;RADIO1.DAT|old.dat|sub|two words.DAT
zq481 export RADIO1.DAT -o ;chan.csv|fleet.yaml|sub
zq481 export RADIO1.DAT --format ;csv|yaml
zq481 diff RADIO1.DAT ;RADIO1.DAT|chan.csv|fleet.yaml|mem.bin|old.dat|sub|two words.DAT
zq481 print RADIO1.DAT -o n;notes.txt
# Nothing to offer.
zq481 backups ;
zq481 print RADIO1.DAT --channels ;
CASES
[[ $failures -eq 0 ]] || exit 1
echo "completion: all cases pass"
