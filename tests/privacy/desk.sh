# shellcheck shell=bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the privacy tests, which run on an X display of their own
# with a window manager (scripts/on-xvfb --wm): waiting for a window of the
# program to take the keyboard focus, and keys pressed into it. The script
# that sources it sets `watched` to the program's process id (and may set
# `watched_log` to its output), `settle` to the seconds a window is given
# after it took the focus, and defines `fail`.

# Waits until the window titled $1 has the keyboard focus, for at most
# $2 seconds (60); with a third argument, returns 1 instead of failing.
await() {
  local _
  for _ in $(seq $((${2:-60} * 10))); do
    [ "$(xdotool getwindowfocus getwindowname 2>/dev/null)" = "$1" ] && { sleep "$settle"; return 0; }
    kill -0 "$watched" 2>/dev/null || fail "the program ended while waiting for \"$1\"${watched_log:+: $(cat "$watched_log")}"
    sleep 0.1
  done
  [ $# -ge 3 ] && return 1
  fail "no window \"$1\" took the focus within ${2:-60} s (focus: $(xdotool getwindowfocus getwindowname 2>&1))"
}

key() { xdotool key --clearmodifiers "$@"; }

# Presses the key $1 in the window titled $2, which has the focus, until the
# window titled $3 has it. On a loaded machine a window can take the focus
# before the window manager has made it one of its own, and the manager
# then lets a key of its own (Alt+F4) pass.
press_until() {
  local _
  for _ in 1 2 3 4 5; do
    key "$1"
    await "$3" 10 or-return && return 0
    [ "$(xdotool getwindowfocus getwindowname 2>/dev/null)" = "$2" ] ||
      fail "after $1 in \"$2\" the focus went to \"$(xdotool getwindowfocus getwindowname 2>&1)\""
  done
  fail "$1 in \"$2\" never gave the focus to \"$3\""
}
