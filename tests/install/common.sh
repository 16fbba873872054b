# SPDX-License-Identifier: MIT
# Sourced by the install checks: how they fail, and how they pack a build tree.
shopt -s nullglob
source "$(dirname "${BASH_SOURCE[0]}")/../support/x-server.sh"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Packs the build tree $1 as a Debian package under the scratch folder $2 and sets `deb` to it.
pack_deb() {
    cpack --config "$1/CPackConfig.cmake" -G DEB -B "$2/package" >"$2/cpack.log" 2>&1 ||
        { cat "$2/cpack.log"; fail "cpack"; }
    local debs=("$2"/package/*.deb)
    ((${#debs[@]} == 1)) || fail "expected one package, found ${#debs[@]}"
    deb=${debs[0]}
}

# Starts a virtual X server of its own with the scratch folder $1 and exports DISPLAY. Its
# process id goes into `pids`, for the caller to end on exit. The server is the build tree's
# kraska_x_server (KRASKA_X_SERVER names it; by default the one in $native_build, or else
# $build), started as every script starts it (tests/support/x-server.sh).
start_xvfb() {
    local tool=${KRASKA_X_SERVER:-${native_build:-$build}/tests/support/kraska_x_server}
    [[ -x $tool ]] || fail "no $tool: build the tests first"
    local started=0
    start_x_server "$tool" "$1" || started=$?
    pids+=("$x_server_pid")
    ((started == 0)) || fail "Xvfb did not start"
}

# Sets `wm_class` to the window class the launcher in the unpacked package $1 names.
read_launcher_class() {
    local launchers=("$1"/usr/share/applications/*.desktop)
    ((${#launchers[@]} == 1)) || fail "expected one launcher, found ${#launchers[@]}"
    wm_class=$(sed -n 's/^StartupWMClass=//p' "${launchers[0]}")
    [[ -n $wm_class ]] || fail "the launcher names no window class"
}

# Waits up to 20 s for the program running as process $1 (its output in the file $2) to show a
# window of class $3 with its 32 x 32 icon, and sets `window` to it; the program must still run
# a second later.
check_program_window() {
    window=
    local candidate
    for _ in $(seq 200); do
        kill -0 "$1" 2>/dev/null || { cat "$2"; fail "the program ended"; }
        candidate=$(xwininfo -root -tree | awk -v class="\"$3\")" 'index($0, class) { print $1; exit }')
        if [[ -n $candidate ]] && xwininfo -id "$candidate" | grep -q 'Map State: IsViewable'; then
            window=$candidate
            break
        fi
        sleep 0.1
    done
    [[ -n $window ]] || { cat "$2"; fail "no window of class $3 came up"; }
    # Read whole before looking: grep -q would stop reading at the first size, and the icon's
    # larger sizes would then end xprop with a broken pipe, which pipefail counts as a failure.
    local icons
    icons=$(xprop -id "$window" _NET_WM_ICON)
    [[ $icons == *"Icon (32 x 32)"* ]] || fail "the window shows no 32 x 32 icon"
    sleep 1
    kill -0 "$1" 2>/dev/null || { cat "$2"; fail "the program ended"; }
}

# What a program of the package for ARCH ($1), cross-built against the sysroot $2, needs in
# its environment to show its window under qemu, as arguments of env: Qt's plugins from the
# sysroot (qemu finds the program's libraries there, but not the plugins, as Qt checks their
# files before loading them), and on s390x no X11 shared memory. Under qemu-s390x, Qt's first
# MIT-SHM segment fails even for a bare Qt program that only shows a window ("qt.qpa.xcb:
# xcb_shm_create_segment() failed"), and then the X connection breaks (xcb's error 7: passing
# the segment's file descriptor failed) and the program ends. Without it, Qt sends the window's
# images through the X connection, still in the byte order of the processor that made them.
qemu_program_environment() {
    local multiarch
    multiarch=$(dpkg-architecture -a "$1" -qDEB_HOST_MULTIARCH 2>/dev/null)
    printf '%s\n' "QT_PLUGIN_PATH=$2/usr/lib/$multiarch/qt6/plugins"
    [[ $1 != s390x ]] || echo QT_XCB_NO_MITSHM=1
}

# The processes a check starts go into `pids`; end_processes, run on exit, ends them.
pids=()
end_processes() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
}
