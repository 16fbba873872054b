#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Packs a cross-built arm64 tree and this machine's build tree as Debian packages and checks the
# arm64 one against the other: the same dependencies, as dpkg-shlibdeps computes them for each
# architecture, the same files byte for byte but for the program, and the program an AArch64
# position-independent executable. Then starts it under qemu-aarch64 with the sysroot's libraries
# on a display of its own: its window must come up, with its icon, and keep running.
# Usage: check-deb-arm64.sh ARM64_BUILD_DIR NATIVE_BUILD_DIR SYSROOT
set -euo pipefail
build=$(cd "$1" && pwd)
native_build=$(cd "$2" && pwd)
sysroot=$(cd "$3" && pwd)
scratch=$(mktemp -d)
source "$(dirname "$0")/common.sh"
trap 'end_processes; rm -rf "$scratch"' EXIT

mkdir "$scratch/native" "$scratch/arm64"
pack_deb "$native_build" "$scratch/native"
native_deb=$deb
pack_deb "$build" "$scratch/arm64"

[[ $(dpkg-deb --field "$deb" Architecture) == arm64 ]] || fail "the package is not for arm64"
depends=$(dpkg-deb --field "$deb" Depends)
native_depends=$(dpkg-deb --field "$native_deb" Depends)
echo "Depends (arm64): $depends"
[[ $depends == *libqt6widgets6* ]] || fail "no dependency on Qt's widgets"
[[ $depends == "$native_depends" ]] ||
    fail "the arm64 package depends on other packages or versions than the native one: $native_depends"

# The tree's names and modes, then every file's checksum but the program's.
tree() { dpkg-deb --contents "$1" | awk '{ print $1, $6 }'; }
diff <(tree "$native_deb") <(tree "$deb") || fail "the packages hold other files"
checksums() { dpkg-deb --ctrl-tarfile "$1" | tar -xO ./md5sums | grep -v ' usr/bin/kraska$'; }
diff <(checksums "$native_deb") <(checksums "$deb") || fail "the packages' files differ"

root=$scratch/root
dpkg-deb --extract "$deb" "$root"
program=$root/usr/bin/kraska
header=$(readelf --file-header "$program")
grep -Eq 'Machine: +AArch64' <<<"$header" || fail "the program is no AArch64 binary"
grep -Eq 'Type: +DYN' <<<"$header" || fail "the program is not position-independent"

read_launcher_class "$root"

start_xvfb "$scratch"
# qemu finds the program's libraries under the sysroot, but not Qt's plugins: it does not look
# there for the file checks Qt makes first.
env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb QT_PLUGIN_PATH="$sysroot/usr/lib/aarch64-linux-gnu/qt6/plugins" \
    qemu-aarch64 -L "$sysroot" "$program" >"$scratch/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")
check_program_window "$program_pid" "$scratch/program.log" "$wm_class"

echo "package $(basename "$deb"): the native package's dependencies and files, an AArch64 program" \
    "that shows window $window of class $wm_class under qemu"
