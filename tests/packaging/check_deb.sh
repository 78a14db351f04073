#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a configured build folder into a scratch
# folder and checks it the way a distribution would: lintian reports nothing
# above informational, Depends names each package once, the Wayland plugin
# is recommended, and the package holds the manual page, the copyright file
# and the changelog.
#
#   check_deb.sh BUILD_DIR SCRATCH_DIR
set -euo pipefail
build=$1 scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch" >"$scratch/cpack.log" 2>&1 || {
  cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/contabrio_*.deb)
echo "== $deb"

status=0
fail() { echo "FAIL: $*"; status=1; }

# Informational tags are shown; any error or warning fails.
lintian --pedantic -I --display-info "$deb" 2>&1 | grep -v 'running with root privileges' |
  tee "$scratch/lintian.txt" || true
if grep -E '^[EW]: ' "$scratch/lintian.txt" >/dev/null; then
  fail "lintian reports errors or warnings"
fi

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# shellcheck disable=SC2020  # both a comma and a bar end a name
dupes=$(echo "$depends" | tr ',|' '\n\n' | sed 's/(.*//; s/:.*//; s/ //g' | sort | uniq -d)
[ -z "$dupes" ] || fail "Depends names more than once: $dupes"
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Recommends: $recommends"
echo "$recommends" | grep -qw qt6-wayland || fail "qt6-wayland is not recommended"

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/contabrio ./usr/share/man/man1/contabrio.1.gz \
         ./usr/share/doc/contabrio/copyright ./usr/share/doc/contabrio/changelog.gz; do
  echo "$files" | grep -qxF "$f" || fail "the package lacks $f"
done
exit $status
