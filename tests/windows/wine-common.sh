# SPDX-License-Identifier: MIT
# What the Windows checks share: a fresh Wine prefix of their own, and waiting for a program's
# window on the X display they are given (DISPLAY).

# Without Mono and Gecko: Wine would offer to download them into every new prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEDEBUG=${WINEDEBUG:--all}
unset WINEPATH

# fresh_prefix DIR: a new 64-bit prefix in DIR, ready when this returns.
fresh_prefix() {
    rm -rf "$1" && mkdir -p "$(dirname "$1")"
    export WINEPREFIX=$1 WINEARCH=win64
    wineboot --init >/dev/null 2>&1
    wineserver --wait
}

# wait_for_window PID: waits up to 60 s for a visible X window of the process PID (Wine names
# the Windows process's own Unix process in _NET_WM_PID) and prints its id.
wait_for_window() {
    local deadline=$((SECONDS + 60)) id
    while ((SECONDS < deadline)); do
        kill -0 "$1" 2>/dev/null || return 1
        id=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -1 || true)
        if [[ -n $id ]]; then
            echo "$id"
            return 0
        fi
        sleep 0.2
    done
    return 1
}

# The modules a run loads from files of its own (Wine's builtin ones are Windows' part), as
# paths below the folder it is started from, from a +loaddll log.
native_modules() {
    sed -n 's/.*Loaded L"\(.*\)" at .*: native$/\1/p' "$1" | sed 's/\\\\/\//g' |
        sed "s|^.*/$2/||I" | LC_ALL=C sort -u
}
