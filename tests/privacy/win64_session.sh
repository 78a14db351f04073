#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The packaged Windows program under Wine leaves the registry and the user's
# folders as they were: in a Wine prefix made fresh for the test, the
# registry is exported and the user's folders listed with their contents'
# checksums, the program plays a session (F1, F2, the language switch, a
# quiz with a wrong entry's message and the result, Ctrl+C) on an Xvfb of
# its own with openbox, and both are compared again.
#
#   win64_session.sh WINE FOLDER WORK
#
# WINE is wine64, FOLDER the zip's folder scripts/win64-package made (the
# program with its DLLs), WORK a scratch folder.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
wine=$1
folder=$(realpath -m "$2")
work=$(realpath -m "$3")
wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=wineserver
fail() { echo "FAIL: $*"; exit 1; }
[ -f "$folder/contabrio.exe" ] || fail "no $folder/contabrio.exe: run scripts/win64-package first"
for tool in xdotool xprop; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps)"
done

rm -rf "$work"
mkdir -p "$work/wm"
export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export XDG_DATA_HOME=$work/xdg/data XDG_CONFIG_HOME=$work/xdg/config
pids=()
# shellcheck disable=SC2317  # run by the trap
cleanup() {
  "$wineserver" -k 2>/dev/null
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
}
trap cleanup EXIT

# shellcheck source=tests/privacy/desk.sh
. "$here/desk.sh"

"$wine" wineboot --init >"$work/wineboot.log" 2>&1 || fail "wineboot: $(cat "$work/wineboot.log")"
"$wineserver" -w
users=$WINEPREFIX/drive_c/users
program="C:\\contabrio\\contabrio.exe"
cp -r "$folder" "$WINEPREFIX/drive_c/contabrio"

# The registry as reg exports it (without the times the prefix's files
# keep), and every file and folder under the users' folders with its
# size and checksum.
snapshot() {
  local hive
  for hive in HKEY_LOCAL_MACHINE HKEY_CURRENT_USER HKEY_USERS; do
    "$wine" reg export "$hive" "C:\\$hive-$1.reg" >/dev/null 2>&1 || fail "reg export $hive"
  done
  for hive in HKEY_LOCAL_MACHINE HKEY_CURRENT_USER HKEY_USERS; do
    # Wine's user32 caches the system parameters a program asks for (the
    # mouse's, for one) in a volatile key of its own, which never reaches
    # the prefix's files and has no counterpart on Windows.
    iconv -f UTF-16LE -t UTF-8 "$WINEPREFIX/drive_c/$hive-$1.reg" | tr -d '\r' |
      awk '/^\[/ { skip = index($0, "\\Software\\Wine\\Temporary System Parameters") > 0 }
           !skip' >"$work/$hive-$1.txt"
    rm "$WINEPREFIX/drive_c/$hive-$1.reg"
  done
  (cd "$users" && find . -printf '%y %p %s\n' -type f -exec sha256sum {} + | LC_ALL=C sort) \
    >"$work/users-$1.txt"
}
# Wine's own work, done before the first snapshot: the same commands run
# once, and a window shown (by Wine's notepad), so that the desktop process
# has set up its display keys; one server keeps them for the whole test.
"$wineserver" -p
snapshot warm-up
"$wine" notepad >/dev/null 2>&1 &
notepad=$!
for _ in $(seq 300); do
  xdotool search --onlyvisible --name Notepad >/dev/null 2>&1 && break
  sleep 0.2
done
kill "$notepad" 2>/dev/null
"$wine" taskkill /f /im notepad.exe >/dev/null 2>&1
wait "$notepad" 2>/dev/null
snapshot before

"$wine" "$program" >"$work/program.log" 2>&1 &
program_pid=$!
watched=$program_pid settle=0.3
main_it="Contabrio le 4 operazioni!"
await "$main_it"
key F1; await "Brevi istruzioni"; key Return; await "$main_it"
key F2; await "Informazioni sull'autore"; press_until alt+F4 "Informazioni sull'autore" "$main_it"
key alt+p; sleep 0.5; key Return   # Change In English
key Return; await "Give the right answer!"
xdotool type dieci; key Return; await "Contabrio"
key Return; await "Give the right answer!"
key ctrl+a BackSpace
xdotool type -- -99999; key Return; await "Risultato"
key Return; await "$main_it"
key ctrl+c
for _ in $(seq 300); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$program_pid" 2>/dev/null && fail "the program did not end at Ctrl+C"
echo "the session was played under Wine"

snapshot after
status=0
for part in HKEY_LOCAL_MACHINE HKEY_CURRENT_USER HKEY_USERS users; do
  if ! diff -u "$work/$part-before.txt" "$work/$part-after.txt" >"$work/$part.diff"; then
    echo "FAIL: $part changed:"
    head -40 "$work/$part.diff"
    status=1
  fi
done
[ $status -eq 0 ] && echo "the registry and the users' folders are as they were"
exit $status
