#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays a whole session with the real program under strace, on an Xvfb of
# its own with openbox, and checks that it wrote nothing and talked to no
# one: F1 and F2, the language switch, a quiz of each kind with a wrong
# entry's message and the result, the language switched back, Ctrl+C.
# HOME, the XDG folders and the working folder are fresh and empty.
#
#   scripts/on-xvfb --wm tests/privacy/quiz_under_strace.sh PROGRAM SETUP [ANNOUNCE_BUS]
#
# SETUP is one of
#   no-bus        no session bus anywhere: the program must start none
#   no-network    as no-bus, in an empty network namespace (unshare -n;
#                 skipped, status 77, where the machine does not allow it)
#   session-bus   a session bus named in the environment, with a screen
#                 reader's accessibility bus: the program must show up on it
#   display-bus   the same buses, the session bus not named to the program
#                 but announced on the display as dbus-launch announces a
#                 bus it started (ANNOUNCE_BUS, tests/privacy/announce_bus):
#                 the program must find it and show up on the reader's bus
#
# Fails when the program creates, writes, renames or removes any file or
# folder anywhere, binds a socket to a path, opens an IPv4 or IPv6 socket,
# starts another program, or when it does not get through the session.
set -uo pipefail
program=$(realpath "$1")
setup=$2
announce=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/support/scratch.sh
. "$here/../support/scratch.sh"
need strace xdotool

wrap=()
if [ "$setup" = no-network ]; then
  if unshare -n true 2>/dev/null; then wrap=(unshare -n)
  elif unshare -rn true 2>/dev/null; then wrap=(unshare -rn)
  else
    echo "SKIP: this machine allows no network namespace (unshare -n, unshare -rn)"
    exit 77
  fi
fi

mkdir -p "$work"/{home,config,cache,data,cwd,wm}
mkdir -m 700 "$work/runtime"

# shellcheck source=tests/privacy/desk.sh
. "$here/desk.sh"

# The program's environment: the fresh folders, and the buses of the setup.
env=(HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
     XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime")
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS QT_QPA_PLATFORM QT_LINUX_ACCESSIBILITY_ALWAYS_ON
case $setup in
  session-bus|display-bus)
    launcher=
    for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
      [ -x "$candidate" ] && launcher=$candidate && break
    done
    [ -n "$launcher" ] || fail "at-spi-bus-launcher is missing (at-spi2-core)"
    exec 4>"$work/bus-address"
    HOME=$work/wm dbus-daemon --session --nofork --print-address=4 \
      --address="unix:path=$work/bus" >/dev/null 2>&1 &
    pids+=($!)
    exec 4>&-
    for _ in $(seq 100); do [ -s "$work/bus-address" ] && break; sleep 0.1; done
    [ -s "$work/bus-address" ] || fail "the session bus did not start"
    bus=$(head -n 1 "$work/bus-address")
    # The screen reader's side: the accessibility bus, on the session bus
    # and announced on the display's root window (AT_SPI_BUS).
    HOME=$work/wm DBUS_SESSION_BUS_ADDRESS=$bus "$launcher" --launch-immediately >/dev/null 2>&1 &
    pids+=($!)
    announced=0
    for _ in $(seq 100); do
      xprop -root AT_SPI_BUS 2>/dev/null | grep -q unix: && { announced=1; break; }
      sleep 0.1
    done
    [ $announced -eq 1 ] || fail "the accessibility bus was not announced"
    env+=(QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
    if [ "$setup" = session-bus ]; then
      env+=(DBUS_SESSION_BUS_ADDRESS="$bus")
    else
      [ -x "$announce" ] || fail "no announce_bus given"
      "$announce" "$bus" >"$work/announced" 2>&1 &
      pids+=($!)
      for _ in $(seq 100); do grep -q announced "$work/announced" && break; sleep 0.1; done
      grep -q announced "$work/announced" || fail "the bus was not announced: $(cat "$work/announced")"
    fi
    ;;
  no-bus|no-network) ;;
  *) fail "unknown setup $setup" ;;
esac
# Under the sanitizers LeakSanitizer cannot stop the program's threads while
# strace traces them; the other checks stay.
[ -n "${ASAN_OPTIONS:-}" ] && env+=(ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0")

(cd "$work/cwd" && exec "${wrap[@]}" env "${env[@]}" strace -f -ff -qq -o "$work/trace" \
   -e trace=%file,%network,%process -e signal=none \
   "$program" >"$work/program.log" 2>&1) &
traced=$!
pids+=("$traced")

watched=$traced watched_log=$work/program.log settle=0.2

main_it="Contabrio le 4 operazioni!"
await "$main_it"
if [ "$setup" = session-bus ] || [ "$setup" = display-bus ]; then
  # What a screen reader finds: the program's main window, once the
  # program has told the reader's registry of itself.
  for _ in $(seq 10); do
    DBUS_SESSION_BUS_ADDRESS=$bus timeout 60 "$here/../../scripts/a11y-tree" contabrio \
      >"$work/a11y.txt" 2>&1 && break
    sleep 1
  done
  grep -qF "frame '$main_it'" "$work/a11y.txt" ||
    fail "a screen reader does not find the main window on the accessibility bus: $(cat "$work/a11y.txt")"
  echo "a screen reader finds: $(grep -F "frame '$main_it'" "$work/a11y.txt")"
fi

key F1; await "Brevi istruzioni"; key Return; await "$main_it"
key F2; await "Informazioni sull'autore"; press_until alt+F4 "Informazioni sull'autore" "$main_it"
key alt+p; sleep 0.5; key Return   # the first item: Change In English
key F1; await "Simple information"; key Return; await "$main_it"
# A quiz of each kind: addition is selected, Down selects the next kind.
for kind in addition subtraction multiplication division; do
  [ "$kind" = addition ] || key Down
  key Return; await "Give the right answer!"
  if [ "$kind" = addition ]; then
    xdotool type dieci; key Return; await "Contabrio"   # not a whole number: the message
    key Return; await "Give the right answer!"
    key ctrl+a BackSpace
  fi
  xdotool type -- -99999; key Return; await "Risultato"  # wrong: the result, mark 0
  key Return; await "$main_it"
done
key alt+p; sleep 0.5; key Return   # back to Italian
key F1; await "Brevi istruzioni"; key Return; await "$main_it"
key ctrl+c
for _ in $(seq 300); do kill -0 "$traced" 2>/dev/null || break; sleep 0.1; done
kill -0 "$traced" 2>/dev/null && fail "the program did not end at Ctrl+C"
wait "$traced"
status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status: $(cat "$work/program.log")"
if grep -E "ERROR: AddressSanitizer|runtime error:|ERROR: LeakSanitizer" "$work/program.log"; then
  fail "a sanitizer reported: $(cat "$work/program.log")"
fi
# One file per thread, so that no call is split by another's.
cat "$work"/trace.* >"$work/trace"
echo "the session was played: $(grep -c . "$work/trace") system calls traced"

# What the trace shows, call by call.
status=0
report() {
  echo "FAIL: $1:"
  head -20 <<<"$2" | while IFS= read -r line; do echo "  $line"; done
  status=1
}
calls=$(cat "$work/trace")
writes=$(grep -E '^(open|openat|openat2|creat)\(' <<<"$calls" |
         grep -E 'O_(WRONLY|RDWR|CREAT|TRUNC|APPEND)|^creat' |
         grep -vE '"/dev/(null|tty|dri/[^"]*)"' || true)
[ -z "$writes" ] || report "files opened for writing" "$writes"
# Qt asks for the runtime folder with mkdir each time; one that exists
# already is left as it is.
changes=$(grep -E '^(mkdir|mkdirat|rmdir|unlink|unlinkat|rename|renameat|renameat2|link|linkat|symlink|symlinkat|truncate|chmod|fchmodat|chown|fchownat|lchown|utime|utimes|utimensat|futimesat|mknod|mknodat|setxattr|lsetxattr|removexattr|lremovexattr)\(' <<<"$calls" |
          grep -vE '^mkdir(at)?\(.* = -1 EEXIST' || true)
[ -z "$changes" ] || report "files or folders created, changed or removed" "$changes"
bound=$(grep -E '^bind\(.*sun_path="' <<<"$calls" || true)
[ -z "$bound" ] || report "sockets bound to a path" "$bound"
inet=$(grep -E '^(socket|socketpair)\(AF_INET6?,|sa_family=AF_INET6?[,}]' <<<"$calls" || true)
[ -z "$inet" ] || report "IPv4 or IPv6 sockets" "$inet"
started=$(grep -E '^execve' <<<"$calls" | grep -vF "execve(\"$program\"" || true)
[ -z "$started" ] || report "programs started" "$started"
left=$(cd "$work" && find home config cache data runtime cwd -mindepth 1)
[ -z "$left" ] || report "left in the fresh folders" "$left"
[ $status -eq 0 ] && echo "nothing written, no IPv4 or IPv6 socket, no program started ($setup)"
exit $status
