#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual page renders with man -l without a warning from the
# formatter, and names what it has to: the program, that it takes no
# options, the keys, the installed files.
#
#   check_man.sh PAGE
set -euo pipefail
page=$1
# The formatter's warnings, asked for as lintian asks for them.
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
  echo "FAIL: man -l warns:"; echo "$warnings"; exit 1
fi
text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$page" | col -bx | tr -s " ")
status=0
for needle in 'contabrio - drills children' 'SYNOPSIS' 'takes no options' \
              'KEYS' 'F1' 'F2' 'Ctrl+C' 'Enter' 'Esc' 'FILES' '/usr/bin/contabrio' \
              'GNU General Public License'; do
  grep -qF -- "$needle" <<<"$text" || { echo "FAIL: the page does not say '$needle'"; status=1; }
done
[ $status -eq 0 ] && echo "$text" | head -n 12
exit $status
