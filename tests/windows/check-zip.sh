#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The zip a Windows user downloads: exactly the files the program needs and the licences, the
# libraries in it exactly those the program and its plugins import (the rest is Windows' own),
# and, unpacked anywhere and started in a fresh Wine prefix with no search path of Qt's or the
# compiler's, the program shows its window loading its own libraries and no others.
# Usage: check-zip.sh ZIP WORKDIR   (DISPLAY names an X server)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
zip=$1 work=$2
source "$here/wine-common.sh"
triple=x86_64-w64-mingw32
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

rm -rf "$work" && mkdir -p "$work"
unzip -q "$zip" -d "$work/unpacked"
top=$(ls "$work/unpacked")
app=$work/unpacked/$top
# What the program loads on Windows (measured with objdump -p and Wine's loader), and the
# licences: the program's, Qt's LGPL with the GPL it builds on, where Qt's source is and how
# it was built, and the copyrights of Qt, the compiler's run-time and MinGW-w64.
expected='LICENSE.txt
Qt6Core.dll
Qt6Gui.dll
Qt6Widgets.dll
kraska.exe
libgcc_s_seh-1.dll
libssp-0.dll
libstdc++-6.dll
libwinpthread-1.dll
licenses/GCC-runtime-copyright.txt
licenses/GPL-3.0-only.txt
licenses/LGPL-3.0-only.txt
licenses/MinGW-w64-copyright.txt
licenses/Qt-copyright.txt
licenses/Qt-source.txt
platforms/qwindows.dll
styles/qwindowsvistastyle.dll'
files=$(cd "$app" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[[ $files == "$expected" ]] || fail "the zip holds other files than expected:
$(diff <(echo "$expected") <(echo "$files") || true)"
grep -q 'apt-get source qt6-base=' "$app/licenses/Qt-source.txt" ||
    fail "Qt-source.txt does not say where Qt's source is"
grep -q 'GNU LESSER GENERAL PUBLIC LICENSE' "$app/licenses/LGPL-3.0-only.txt" ||
    fail "no LGPL-3 text"

# Every library in the zip is imported by the program, a plugin or another library in it; and
# every import not in the zip is a Windows library (one Wine's fresh prefix has built in).
fresh_prefix "$work/prefix"
windows_dlls=$(ls "$WINEPREFIX/drive_c/windows/system32" | tr '[:upper:]' '[:lower:]')
declare -A imported=()
while IFS= read -r pe; do
    while IFS= read -r dll; do
        imported[${dll,,}]=1
        # api-ms-win-* name API sets, which Windows' loader maps onto its own libraries.
        if [[ ! -f $app/$dll && ${dll,,} != api-ms-win-* ]] && ! grep -qx "${dll,,}" <<<"$windows_dlls"; then
            fail "$pe imports $dll, which is neither in the zip nor a Windows library"
        fi
    done < <("$triple-objdump" -p "$app/$pe" | sed -n 's/^\s*DLL Name: //p')
done < <(cd "$app" && find . -iname '*.exe' -o -iname '*.dll' | sed 's|^\./||')
for dll in "$app"/*.dll; do
    [[ -n ${imported[$(basename "${dll,,}")]:-} ]] || fail "$(basename "$dll") is imported by nothing"
done

# Started from its folder, in the fresh prefix.
log=$work/loaddll.log
(cd "$app" && WINEDEBUG=+loaddll exec wine ./kraska.exe >"$log" 2>&1) &
pid=$!
if ! wait_for_window "$pid" >/dev/null; then
    fail "the unpacked program showed no window"
fi
wineserver --kill || true
wait "$pid" 2>/dev/null || true
loaded=$(native_modules "$log" "$top")
shipped=$(cd "$app" && find . -iname '*.exe' -o -iname '*.dll' | sed 's|^\./||' | LC_ALL=C sort)
[[ ${loaded,,} == "${shipped,,}" ]] || fail "the program loads other files than those shipped:
$(diff <(echo "${shipped,,}") <(echo "${loaded,,}") || true)"

((failures == 0)) && echo "$(basename "$zip"): $(wc -l <<<"$files") files, exactly those the program loads"
exit $((failures > 0))
