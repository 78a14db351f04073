#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Any client of the X display can announce a bus: the session bus by the
# selection and property dbus-launch sets (tests/privacy/announce_bus), the
# accessibility bus by the root window's AT_SPI_BUS. For each hostile
# announcement the real program is started under strace on an Xvfb of its
# own with openbox, and must start no program, open no IPv4 or IPv6 socket,
# show its main window as soon as with nothing announced (a bus that takes
# the connection and never answers included) and end at Ctrl+C.
#
#   scripts/on-xvfb --wm tests/privacy/hostile_buses.sh PROGRAM ANNOUNCE_BUS
set -uo pipefail
program=$(realpath "$1")
announce=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/support/scratch.sh
. "$here/../support/scratch.sh"
# shellcheck disable=SC2317  # run by the trap
on_exit() { xprop -root -remove AT_SPI_BUS 2>/dev/null; }
need strace xdotool xprop python3 dbus-daemon
mkdir -p "$work"/{home,cwd,wm}
mkdir -m 700 "$work/runtime"
# shellcheck source=tests/privacy/desk.sh
. "$here/desk.sh"
settle=0
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS QT_QPA_PLATFORM QT_LINUX_ACCESSIBILITY_ALWAYS_ON
[ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"

# Servers that take a connection and never answer: on IPv4 and on a socket
# of the user's own.
python3 - "$work/silent" >"$work/ports" 2>&1 <<'PY' &
import socket, sys, time
tcp = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
tcp.bind(("127.0.0.1", 0)); tcp.listen(16)
unix = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
unix.bind(sys.argv[1]); unix.listen(16)
print(tcp.getsockname()[1], flush=True)
time.sleep(3600)
PY
pids+=($!)
for _ in $(seq 100); do [ -s "$work/ports" ] && break; sleep 0.1; done
port=$(head -n 1 "$work/ports")
{ [ -S "$work/silent" ] && [ -n "$port" ]; } || fail "the silent servers did not start: $(cat "$work/ports")"

# A real session bus of the user's, for the accessibility bus cases.
exec 4>"$work/bus-address"
HOME=$work/wm dbus-daemon --session --nofork --print-address=4 \
  --address="unix:path=$work/bus" >/dev/null 2>&1 &
pids+=($!)
exec 4>&-
for _ in $(seq 100); do [ -s "$work/bus-address" ] && break; sleep 0.1; done
[ -s "$work/bus-address" ] || fail "the session bus did not start"
bus=$(head -n 1 "$work/bus-address")

ran=$work/ran
tcp="tcp:host=127.0.0.1,port=$port"
main_it="Contabrio le 4 operazioni!"
status=0
baseline=

# Runs the program once; the setup is named in $1, the session bus given to
# it in $2 (empty: none), the session bus announced in the arguments after
# (none: nothing announced), the accessibility bus on the root in $AT_SPI.
run() {
  local name=$1 given=$2
  shift 2
  rm -f "$ran" "$work"/trace*
  local announcer=
  if [ $# -gt 0 ]; then
    "$announce" "$@" >"$work/announced" 2>&1 &
    announcer=$!
    pids+=("$announcer")
    for _ in $(seq 100); do grep -q announced "$work/announced" && break; sleep 0.1; done
    grep -q announced "$work/announced" || fail "$name: not announced: $(cat "$work/announced")"
  fi
  if [ -n "${AT_SPI:-}" ]; then xprop -root -f AT_SPI_BUS 8s -set AT_SPI_BUS "$AT_SPI"
  else xprop -root -remove AT_SPI_BUS 2>/dev/null; fi
  local env=(HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime")
  [ -n "$given" ] && env+=(DBUS_SESSION_BUS_ADDRESS="$given")
  [ -n "${READER:-}" ] && env+=(QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
  local started ended
  started=$(date +%s%N)
  (cd "$work/cwd" && exec env "${env[@]}" strace -f -ff -qq -o "$work/trace" \
     -e trace=%network,%process -e signal=none "$program" >"$work/program.log" 2>&1) &
  watched=$!
  watched_log=$work/program.log
  pids+=("$watched")
  local problems=() shown=1
  await "$main_it" 40 or-return || shown=0
  ended=$(date +%s%N)
  local took=$(((ended - started) / 1000000))
  if [ $shown -eq 1 ] && [ -n "${READER:-}" ]; then
    # A screen reader still finds the program, on the bus the session's
    # registry hands out ($READER).
    for _ in $(seq 10); do
      DBUS_SESSION_BUS_ADDRESS=$given AT_SPI_BUS_ADDRESS=$READER \
        timeout 60 "$here/../../scripts/a11y-tree" contabrio \
        >"$work/a11y.txt" 2>&1 && break
      sleep 1
    done
    grep -qF "frame '$main_it'" "$work/a11y.txt" ||
      problems+=("a screen reader does not find the main window: $(head -5 "$work/a11y.txt")")
  fi
  if [ $shown -eq 1 ]; then
    key ctrl+c
    for _ in $(seq 300); do kill -0 "$watched" 2>/dev/null || break; sleep 0.1; done
  else
    problems+=("no main window within 40 s")
  fi
  if kill -0 "$watched" 2>/dev/null; then
    [ $shown -eq 1 ] && problems+=("the program did not end at Ctrl+C")
    pkill -P "$watched" 2>/dev/null
    kill "$watched" 2>/dev/null
  fi
  wait "$watched"
  local code=$?
  [ -n "$announcer" ] && kill "$announcer" 2>/dev/null
  cat "$work"/trace.* >"$work/trace"
  [ $shown -eq 0 ] || [ "$code" -eq 0 ] ||
    problems+=("ended with status $code: $(tail -5 "$work/program.log")")
  grep -qE "ERROR: AddressSanitizer|runtime error:" "$work/program.log" &&
    problems+=("a sanitizer reported: $(cat "$work/program.log")")
  local started_programs inet
  started_programs=$(grep -E '^execve' "$work/trace" | grep -vF "execve(\"$program\"" || true)
  [ -z "$started_programs" ] || problems+=("programs started: $(head -3 <<<"$started_programs")")
  [ -e "$ran" ] && problems+=("the announced program ran")
  inet=$(grep -E '^(socket|socketpair)\(AF_INET6?,|sa_family=AF_INET6?[,}]' "$work/trace" || true)
  [ -z "$inet" ] || problems+=("IPv4 or IPv6 sockets: $(head -3 <<<"$inet")")
  # As soon as with nothing announced: a bus that holds the start holds it
  # for libdbus's timeout, 25 s and more.
  if [ -z "$baseline" ]; then
    baseline=$took
  elif [ "$took" -gt $((baseline + 3000)) ]; then
    problems+=("the main window came after $took ms ($baseline ms with nothing announced)")
  fi
  if [ ${#problems[@]} -eq 0 ]; then
    echo "ok   $name: main window in $took ms"
  else
    status=1
    for problem in "${problems[@]}"; do echo "FAIL $name: $problem"; done
  fi
}

AT_SPI='' run "nothing announced" ""
AT_SPI='' run "a program to run" "" "unixexec:path=/usr/bin/touch,argv0=touch,argv1=$ran"
AT_SPI='' run "tcp" "" "$tcp"
AT_SPI='' run "nonce-tcp" "" "nonce-$tcp,noncefile=/etc/hostname"
AT_SPI='' run "a launch" "" "autolaunch:"
AT_SPI='' run "a list ending in tcp" "" "unix:path=$work/missing;$tcp"
AT_SPI='' run "tcp, then after a NUL the bus" "" "$tcp" "$bus"
AT_SPI='' run "a socket that never answers" "" "unix:path=$work/silent"
AT_SPI='' run "an abstract socket" "" "unix:abstract=$work/bus"
# The accessibility bus the root window names, with the user's session bus.
AT_SPI="unixexec:path=/usr/bin/touch,argv0=touch,argv1=$ran" run "accessibility: a program to run" "$bus"
AT_SPI="$tcp" run "accessibility: tcp" "$bus"
AT_SPI="unix:path=$work/silent" run "accessibility: a socket that never answers" "$bus"
AT_SPI="unixexec:path=/usr/bin/touch,argv0=touch,argv1=$ran" run "accessibility: a program to run, no session bus" ""
# The screen reader's registry on the session bus, which announces its bus
# on the root window; a hostile client then replaces the announcement.
launcher=
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$candidate" ] && launcher=$candidate && break
done
if [ -n "$launcher" ] && command -v xprop >/dev/null; then
  HOME=$work/wm DBUS_SESSION_BUS_ADDRESS=$bus "$launcher" --launch-immediately >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    xprop -root AT_SPI_BUS 2>/dev/null | grep -q unix: && break
    sleep 0.1
  done
  xprop -root AT_SPI_BUS 2>/dev/null | grep -q unix: || fail "the accessibility bus was not announced"
  # The reader itself is handed the real bus.
  reader=$(xprop -root AT_SPI_BUS | sed -n 's/^AT_SPI_BUS(STRING) = "\(.*\)"$/\1/p')
  # The registry starts at a reader's first question, and would read the
  # hostile announcement itself: it is started before.
  DBUS_SESSION_BUS_ADDRESS=$bus AT_SPI_BUS_ADDRESS=$reader timeout 60 \
    "$here/../../scripts/a11y-tree" contabrio >/dev/null 2>&1
  READER=$reader AT_SPI="unixexec:path=/usr/bin/touch,argv0=touch,argv1=$ran" \
    run "accessibility: a program to run, the reader's bus from the session" "$bus"
else
  echo "skipped the screen reader's case: no at-spi-bus-launcher"
fi
[ $status -eq 0 ] && echo "no program started, no IPv4 or IPv6 socket, no start held"
exit $status
