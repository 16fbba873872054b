#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The built kraska.exe as Windows sees it: a GUI program (no console), hardened as the toolchain
# allows (the stack protector's run-time linked, ASLR with a 64-bit address space, DEP), and
# carrying its icon at every size, its version and a manifest with per-monitor DPI awareness
# (v2) and UTF-8 as the process's code page.
# Usage: check-exe.sh KRASKA.EXE VERSION
set -euo pipefail
exe=$1 version=$2
triple=x86_64-w64-mingw32
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

header=$("$triple-objdump" -p "$exe")
grep -q '^Subsystem.*(Windows GUI)' <<<"$header" || fail "not a Windows GUI program"
for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
    grep -qw "$flag" <<<"$header" || fail "DllCharacteristics lack $flag"
done
# ASLR needs the relocations kept, and high-entropy ASLR an image base above 4 GiB.
"$triple-objdump" -h "$exe" | grep -qw '\.reloc' || fail "no .reloc section: the image cannot move"
base=$(sed -n 's/^ImageBase\s*//p' <<<"$header")
((16#$base > 16#FFFFFFFF)) || fail "image base $base is below 4 GiB"
# The stack protector: compiled in (its guard read), and its run-time imported from libssp.
grep -q 'DLL Name: libssp-0.dll' <<<"$header" || fail "libssp-0.dll not imported"
grep -q '__stack_chk_fail' <<<"$header" || fail "__stack_chk_fail not imported"

# The resources, as windres reads them back.
resources=$("$triple-windres" -i "$exe" -O rc 2>/dev/null || true)
# The icon group: 16, 24, 32, 48, 64, 128 and 256 pixels (256 is written as 0), 32 bits each.
group=$(sed -n '/Type: group icon/,/^END/p' <<<"$resources")
grep -q 'Has 7 elements' <<<"$group" || fail "the icon group does not hold 7 icons"
for size in '\\020\\020' '\\030\\030' '\\040\\040' '\\060\\060' '\\100\\100' '\\200\\200' \
    '\\000\\000'; do
    grep -q "\"$size\\\\000\\\\000\", 1, 32," <<<"$group" || fail "no 32-bit icon of size $size"
done
# The manifest's text, its quotes doubled as rc writes them.
manifest=$(sed -n '/RT_MANIFEST/,/^END/p' <<<"$resources" | sed -n 's/^ *"\(.*\)\\n"$/\1/p' |
    sed 's/""/"/g' | tr '\n' ' ')
[[ $manifest == *'<dpiAwareness'*'>PerMonitorV2</dpiAwareness>'* ]] ||
    fail "the manifest does not declare per-monitor DPI awareness v2"
[[ $manifest == *'<activeCodePage'*'>UTF-8</activeCodePage>'* ]] ||
    fail "the manifest does not declare UTF-8 as the code page"
grep -q "FILEVERSION ${version//./, }, 0" <<<"$resources" || fail "FILEVERSION is not $version"
grep -q "\"ProductVersion\", \"$version\"" <<<"$resources" || fail "ProductVersion is not $version"

((failures == 0)) && echo "kraska.exe: GUI, hardened, icon, version $version and manifest as expected"
exit $((failures > 0))
