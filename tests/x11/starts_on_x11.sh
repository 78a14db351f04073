#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program on the X display it is given (scripts/on-xvfb gives
# one of its own) and waits until its main window is mapped. Fails when the program ends first,
# when the window never comes, or when a sanitizer reports anything.
#   starts_on_x11.sh PROGRAM WINDOW_TITLE
set -uo pipefail
program=$1
title=$2
work=$(mktemp -d)
app=
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null && wait "$app" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
unset QT_QPA_PLATFORM

"$program" >"$work/program.log" 2>&1 &
app=$!
mapped=
# Up to 60 s: a sanitized build starts slowly on a busy machine.
for _ in $(seq 600); do
  if ! kill -0 "$app" 2>/dev/null; then
    wait "$app"; echo "the program ended with status $? before its window came:"
    cat "$work/program.log"; app=; exit 1
  fi
  if xwininfo -root -tree 2>/dev/null | grep -F "\"$title\"" | grep -q "[0-9]x[0-9]"; then
    mapped=yes; break
  fi
  sleep 0.1
done
if [ -z "$mapped" ]; then
  echo "no window \"$title\" within 60 s:"; cat "$work/program.log"; exit 1
fi
sleep 0.5  # its first paint
if grep -E "ERROR: AddressSanitizer|runtime error:|ERROR: LeakSanitizer" "$work/program.log"; then
  cat "$work/program.log"; exit 1
fi
echo "the main window \"$title\" is up on $DISPLAY"
