#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Packs a tree cross-built for another architecture and this machine's build tree as Debian
# packages and checks the cross-built one against the other: the same dependencies, as
# dpkg-shlibdeps computes them for each architecture, the same files byte for byte but for the
# program, and the program a position-independent executable for the target's processor. Then
# starts it under qemu with the sysroot's libraries on a display of its own: its window must come
# up, with its icon, and keep running.
# Usage: check-deb-cross.sh ARCH CROSS_BUILD_DIR NATIVE_BUILD_DIR SYSROOT   (ARCH: an architecture
#        the table of targets, scripts/targets.tsv, packages for)
set -euo pipefail
arch=$1
build=$(cd "$2" && pwd)
native_build=$(cd "$3" && pwd)
sysroot=$(cd "$4" && pwd)
scratch=$(mktemp -d)
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/../../scripts/targets"
trap 'end_processes; rm -rf "$scratch"' EXIT
# The processor as readelf names it, its byte order, and its emulator.
case $arch in
    arm64) machine=AArch64 ;;
    armhf | armel) machine=ARM ;;
    mipsel | mips64el) machine='MIPS R3000' ;;
    s390x) machine='IBM S/390' ;;
    *) fail "no architecture $arch" ;;
esac
order=little
[[ $arch != s390x ]] || order=big
target=$(targets_where arch "$arch" package yes | head -n 1)
[[ -n $target ]] || fail "the table of targets packages nothing for $arch"
qemu=$(target_field "$target" emulator)

mkdir "$scratch/native" "$scratch/cross"
pack_deb "$native_build" "$scratch/native"
native_deb=$deb
pack_deb "$build" "$scratch/cross"

[[ $(dpkg-deb --field "$deb" Architecture) == "$arch" ]] || fail "the package is not for $arch"
depends=$(dpkg-deb --field "$deb" Depends)
native_depends=$(dpkg-deb --field "$native_deb" Depends)
echo "Depends ($arch): $depends"
[[ $depends == *libqt6widgets6* ]] || fail "no dependency on Qt's widgets"
# The same libraries' packages. Their lowest versions come from each architecture's symbols
# files and may differ (armhf's unwinder in libgcc-s1 dates from GCC 3.5, x86-64's from 3.0).
names() { tr ',' '\n' <<<"$1" | sed -e 's/(.*)//' -e 's/[[:space:]]//g'; }
diff <(names "$native_depends") <(names "$depends") ||
    fail "the $arch package depends on other packages than the native one: $native_depends"
[[ $depends == "$native_depends" ]] || echo "Depends (native): $native_depends"

# The tree's names and modes, then every file's checksum but the program's.
tree() { dpkg-deb --contents "$1" | awk '{ print $1, $6 }'; }
diff <(tree "$native_deb") <(tree "$deb") || fail "the packages hold other files"
checksums() { dpkg-deb --ctrl-tarfile "$1" | tar -xO ./md5sums | grep -v ' usr/bin/kraska$'; }
diff <(checksums "$native_deb") <(checksums "$deb") || fail "the packages' files differ"

root=$scratch/root
dpkg-deb --extract "$deb" "$root"
program=$root/usr/bin/kraska
header=$(readelf --file-header "$program")
grep -Eq "Machine: +$machine\$" <<<"$header" || fail "the program is no $machine binary"
grep -Eq 'Type: +DYN' <<<"$header" || fail "the program is not position-independent"
# Raspberry Pi OS and Debian's armhf pass floating-point values in the vector registers, armel
# in the integer ones (its processors may have no floating point unit).
[[ $arch != armhf ]] || grep -q 'hard-float ABI' <<<"$header" || fail "the program is not hard-float"
[[ $arch != armel ]] || grep -q 'soft-float ABI' <<<"$header" || fail "the program is not soft-float"
grep -q "$order endian" <<<"$header" || fail "the program is not $order-endian"
# 64-bit where the architecture is.
class=ELF32
[[ $arch != *64* && $arch != s390x ]] || class=ELF64
grep -Eq "Class: +$class\$" <<<"$header" || fail "the program is no $class binary"

read_launcher_class "$root"

start_xvfb "$scratch"
mapfile -t environment < <(qemu_program_environment "$arch" "$sysroot")
env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "${environment[@]}" \
    "$qemu" -L "$sysroot" "$program" >"$scratch/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")
check_program_window "$program_pid" "$scratch/program.log" "$wm_class"

echo "package $(basename "$deb"): the native package's dependencies and files, a program for $machine" \
    "which shows window $window of class $wm_class under $qemu"
