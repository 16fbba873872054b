#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Packs a build tree as a Debian package, checks that apt would install it on this system,
# unpacks it into a scratch root and starts the program from there on a display of its own: its
# window must come up under the class its launcher names, with its icon, and keep running.
# Usage: check-deb.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
source "$(dirname "$0")/common.sh"
trap 'end_processes; rm -rf "$scratch"' EXIT

pack_deb "$build" "$scratch"
[[ $(dpkg-deb --field "$deb" Package) == kraska ]] || fail "the package is not named kraska"
dpkg-deb --field "$deb" Depends | grep -q libqt6widgets6 || fail "no dependency on Qt's widgets"
[[ $(dpkg-deb --field "$deb" Architecture) == "$(dpkg --print-architecture)" ]] ||
    fail "the package is not for this machine's architecture"

apt-get install --simulate --no-install-recommends -o Debug::NoLocking=1 "$deb" \
    >"$scratch/apt.log" 2>&1 || { cat "$scratch/apt.log"; fail "apt would not install it"; }

root=$scratch/root
dpkg-deb --extract "$deb" "$root"
program=$root/usr/bin/kraska
[[ -x $program ]] || fail "the package has no usr/bin/kraska"
if ldd "$program" | grep "not found"; then fail "libraries missing"; fi
read_launcher_class "$root"

start_xvfb "$scratch"

env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" >"$scratch/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")
check_program_window "$program_pid" "$scratch/program.log" "$wm_class"

echo "package $(basename "$deb"): installs, and its program shows window $window of class $wm_class"
