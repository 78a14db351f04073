# shellcheck shell=bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the privacy tests: an X server and a window manager of their
# own, waiting for a window of the program to take the keyboard focus, and
# keys pressed into it. The script that sources it keeps the processes it
# must stop in the array `pids`, a work folder in `work`, and
# sets `watched` to the program's process id (and may set `watched_log` to
# its output), `settle` to the seconds a window is given after it took the
# focus, and defines `fail`.

# Starts an Xvfb on a free display and exports DISPLAY: a number drawn at
# random, which the server locks as its own, and no reset when its last
# client leaves, as scripts/on-xvfb does.
start_display() {
  local try number server _
  for try in 1 2 3 4 5 6 7 8; do
    number=$((100 + $(od -An -N2 -tu2 /dev/urandom | tr -d ' ') % 30000))
    Xvfb ":$number" -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    server=$!
    pids+=("$server")
    for _ in $(seq 100); do
      if [ "$(tr -d ' ' 2>/dev/null <"/tmp/.X$number-lock")" = "$server" ] &&
        DISPLAY=:$number xprop -root >/dev/null 2>&1; then
        export DISPLAY=:$number
        return 0
      fi
      kill -0 "$server" 2>/dev/null || continue 2
      sleep 0.1
    done
    fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  done
  fail "Xvfb found no free display: $(cat "$work/xvfb.log")"
}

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

# Starts openbox with its folders under $1 and waits until it is up (it
# names its check window on the root). On a loaded machine it now and then
# fails to open a display that answers the moment before and after; it is
# started again (three tries). Keys of its own, Alt+F4, reach it only then.
start_window_manager() {
  local try manager _
  for try in 1 2 3; do
    HOME=$1 XDG_CONFIG_HOME=$1 XDG_CACHE_HOME=$1 XDG_DATA_HOME=$1 \
      openbox --sm-disable >"$work/openbox.log" 2>&1 &
    manager=$!
    pids+=("$manager")
    for _ in $(seq 300); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
      kill -0 "$manager" 2>/dev/null || continue 2
      sleep 0.1
    done
    fail "the window manager did not start: $(cat "$work/openbox.log")"
  done
  fail "the window manager did not start: $(cat "$work/openbox.log")"
}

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
