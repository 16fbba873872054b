#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The installer in a fresh Wine prefix: `msiexec /i` puts the zip's files into Program Files and
# a Start-menu entry for the program, the installed program shows its window, and `msiexec /x`
# takes all of it away again.
# Usage: check-installer.sh MSI ZIP WORKDIR   (DISPLAY names an X server)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
msi=$(realpath "$1") zip=$2 work=$3
source "$here/wine-common.sh"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

fresh_prefix "$work/prefix"
drive=$WINEPREFIX/drive_c
installed=$drive/Program\ Files/kraska
wine msiexec /i "$msi" /qn || fail "msiexec /i failed with $?"
wineserver --wait

want=$(unzip -Z1 "$zip" | grep -v '/$' | sed 's|^[^/]*/||' | LC_ALL=C sort)
have=$(cd "$installed" 2>/dev/null && find . -type f | sed 's|^\./||' | LC_ALL=C sort || true)
[[ $have == "$want" ]] || fail "Program Files\\kraska holds other files than the zip:
$(diff <(echo "$want") <(echo "$have") || true)"
shortcut=$(find "$drive" -path '*/Start Menu/Programs/kraska.lnk' | head -1)
[[ -n $shortcut ]] || fail "no Start-menu entry"
[[ -z $shortcut ]] || grep -aq 'kraska.exe' "$shortcut" || fail "the Start-menu entry names no kraska.exe"

(cd "$installed" && exec wine 'C:\Program Files\kraska\kraska.exe' >/dev/null 2>&1) &
pid=$!
wait_for_window "$pid" >/dev/null || fail "the installed program showed no window"
wineserver --kill || true
wait "$pid" 2>/dev/null || true

wine msiexec /x "$msi" /qn || fail "msiexec /x failed with $?"
wineserver --wait
[[ ! -e $installed ]] || fail "Program Files\\kraska is still there: $(cd "$installed" && find .)"
[[ -z $(find "$drive" -path '*/Start Menu/Programs/kraska.lnk') ]] || fail "the Start-menu entry is still there"
! wine reg query 'HKLM\Software\kraska' >/dev/null 2>&1 || fail "HKLM\\Software\\kraska is still there"
wineserver --kill || true

((failures == 0)) && echo "$(basename "$msi"): installed, started and removed cleanly"
exit $((failures > 0))
