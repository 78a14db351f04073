#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The running program's main window is recognised as its launcher's: the
# class in its WM_CLASS is the desktop entry's StartupWMClass, and the
# window names its process. Starts the program on the display it is given
# (an Xvfb of its own from scripts/on-xvfb).
#
#   check_window_class.sh PROGRAM DESKTOP_FILE
set -euo pipefail
program=$1 desktop=$2
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

QT_QPA_PLATFORM=xcb "$program" >"$work/program.log" 2>&1 &
app=$!
pids+=("$app")

# The program's viewable top-level window: the one that names its process.
window=
for _ in $(seq 200); do
  for w in $(xwininfo -root -children 2>/dev/null | grep -o '^ *0x[0-9a-f]*'); do
    if xprop -id "$w" _NET_WM_PID 2>/dev/null | grep -q "= $app\$" &&
       xwininfo -id "$w" | grep -q 'Map State: IsViewable'; then
      window=$w; break 2
    fi
  done
  sleep 0.05
done
[ -n "$window" ] || { echo "FAIL: no window of the program"; cat "$work/program.log"; exit 1; }

wm_class=$(xprop -id "$window" WM_CLASS)
echo "$wm_class"
class=$(sed -n 's/.*= "[^"]*", "\([^"]*\)".*/\1/p' <<<"$wm_class")
expected=$(sed -n 's/^StartupWMClass=//p' "$desktop")
echo "StartupWMClass=$expected"
[ -n "$expected" ] || { echo "FAIL: the desktop entry has no StartupWMClass"; exit 1; }
[ "$class" = "$expected" ] || { echo "FAIL: the window's class '$class' is not '$expected'"; exit 1; }
