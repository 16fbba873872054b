#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Packs a build tree as a Debian package, checks that apt would install it on this system,
# unpacks it into a scratch root and starts the program from there on a display of its own: its
# window must come up under the class its launcher names, with its icon, and keep running.
# Usage: check-deb.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$scratch"
}
trap cleanup EXIT
source "$(dirname "$0")/common.sh"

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
launchers=("$root"/usr/share/applications/*.desktop)
((${#launchers[@]} == 1)) || fail "expected one launcher, found ${#launchers[@]}"
wm_class=$(sed -n 's/^StartupWMClass=//p' "${launchers[0]}")
[[ -n $wm_class ]] || fail "the launcher names no window class"

# Xvfb picks a free display number and writes it to descriptor 3 once it accepts clients. By
# default it resets whenever its last client leaves, dropping every connection still being set
# up: each xwininfo below leaving as the program connects would fail the program's connection.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$scratch/display" \
    >"$scratch/xvfb.log" 2>&1 &
pids+=($!)
display=
for _ in $(seq 100); do
    read -r display <"$scratch/display" && break  # only a whole line reads
    sleep 0.1
done
[[ -n $display ]] || { cat "$scratch/xvfb.log"; fail "Xvfb did not start"; }
export DISPLAY=:$display

env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" >"$scratch/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")
window=
for _ in $(seq 200); do
    kill -0 "$program_pid" 2>/dev/null || { cat "$scratch/program.log"; fail "the program ended"; }
    window=$(xwininfo -root -tree | awk -v class="\"$wm_class\")" 'index($0, class) { print $1; exit }')
    [[ -n $window ]] && break
    sleep 0.1
done
[[ -n $window ]] || { cat "$scratch/program.log"; fail "no window of class $wm_class came up"; }
xprop -id "$window" _NET_WM_ICON | grep -q "Icon (32 x 32)" || fail "the window shows no 32 x 32 icon"
sleep 1
kill -0 "$program_pid" 2>/dev/null || { cat "$scratch/program.log"; fail "the program ended"; }

echo "package $(basename "$deb"): installs, and its program shows window $window of class $wm_class"
