# shellcheck shell=bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests' shell scripts: a scratch folder `work`, removed when
# the script ends, after the processes listed in `pids` are stopped and the
# script's own `on_exit` (where it defines one) has run; `fail`; and
# `need TOOL...`, which fails where a tool is missing.
work=$(mktemp -d)
pids=()
# shellcheck disable=SC2317  # run by the trap
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  if declare -F on_exit >/dev/null; then on_exit; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
need() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps)"
  done
}
