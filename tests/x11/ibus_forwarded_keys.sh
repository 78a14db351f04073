#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program with Qt's ibus input context over a stand-in input-method bus
# (tests/x11/ibus_stand_in), on the X display it is given: once the name box
# has the focus the stand-in forwards the keys given, a second apart, as an
# input method forwards keys it does not take. Fails when the program ends
# (a crash), or, with --then TITLE, when the window TITLE does not take the
# focus after the keys.
#
#   ibus_forwarded_keys.sh PROGRAM STAND_IN [--then TITLE] KEYVAL,KEYCODE,STATE...
set -uo pipefail
program=$(realpath "$1")
stand_in=$(realpath "$2")
shift 2
then=
if [ "${1:-}" = --then ]; then
  then=$2
  shift 2
fi
# shellcheck source=tests/support/scratch.sh
. "$(dirname "$0")/../support/scratch.sh"
need dbus-daemon xdotool
mkdir -p "$work"/{home,config,bin,runtime}
chmod 700 "$work/runtime"

# The input-method bus: a bus of its own, the stand-in on it.
exec 4>"$work/address"
dbus-daemon --session --nofork --print-address=4 --address="unix:path=$work/ibus" \
  >/dev/null 2>&1 &
pids+=($!)
exec 4>&-
for _ in $(seq 100); do [ -s "$work/address" ] && break; sleep 0.1; done
[ -s "$work/address" ] || fail "the input-method bus did not start"
address=$(head -n 1 "$work/address")
"$stand_in" "$address" "$@" >"$work/stand-in.log" 2>&1 &
stand_in_pid=$!
pids+=("$stand_in_pid")
for _ in $(seq 100); do grep -q ready "$work/stand-in.log" && break; sleep 0.1; done
grep -q ready "$work/stand-in.log" || fail "the stand-in did not start: $(cat "$work/stand-in.log")"

# Where Qt's ibus context finds the bus: a file named for the machine and
# the display, naming the bus and a daemon that runs; and an ibus-daemon on
# the path, which it asks for first.
machine=$(cat /var/lib/dbus/machine-id 2>/dev/null || cat /etc/machine-id)
display=${DISPLAY#*:}
display=${display%%.*}
mkdir -p "$work/config/ibus/bus"
printf 'IBUS_ADDRESS=%s\nIBUS_DAEMON_PID=%s\n' "$address" "$stand_in_pid" \
  >"$work/config/ibus/bus/$machine-unix-$display"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/ibus-daemon"
chmod +x "$work/bin/ibus-daemon"

unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS QT_QPA_PLATFORM
[ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"
HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime \
  PATH="$work/bin:$PATH" QT_IM_MODULE=ibus "$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")

# The main window up, the focus is moved into a box and back, which the
# input context is told of.
for _ in $(seq 300); do
  [ "$(xdotool getwindowfocus getwindowname 2>/dev/null)" = "Contabrio le 4 operazioni!" ] && break
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended: $(tail -20 "$work/program.log")"
  sleep 0.1
done
xdotool key Tab
sleep 0.3
xdotool key shift+Tab
for _ in $(seq $((${#@} * 10 + 300))); do
  grep -q "forwarded $#" "$work/stand-in.log" && break
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
grep -q "forwarded $#" "$work/stand-in.log" ||
  fail "the keys were not all forwarded: $(cat "$work/stand-in.log"); the program said: $(tail -20 "$work/program.log")"
sleep 1
if ! kill -0 "$program_pid" 2>/dev/null; then
  wait "$program_pid"
  fail "the program ended with status $? after $(grep -c forwarded "$work/stand-in.log") forwarded keys: $(tail -20 "$work/program.log")"
fi
if [ -n "$then" ]; then
  for _ in $(seq 100); do
    [ "$(xdotool getwindowfocus getwindowname 2>/dev/null)" = "$then" ] && break
    sleep 0.1
  done
  focus=$(xdotool getwindowfocus getwindowname 2>&1)
  [ "$focus" = "$then" ] || fail "after the keys the focus is on \"$focus\", not \"$then\""
fi
grep -E "ERROR: AddressSanitizer|runtime error:" "$work/program.log" &&
  fail "a sanitizer reported: $(cat "$work/program.log")"
echo "the program took $# forwarded keys${then:+ and shows \"$then\"}"
