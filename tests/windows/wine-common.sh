# SPDX-License-Identifier: MIT
# Wine as every Windows run of the project has it (scripts/test-windows, the checks of the zip
# and the installer, bench/windows/figures): the prefixes and their settings, made here and
# nowhere else; and waiting for a program's window on the X display they are given (DISPLAY).
# Sourced by the shell scripts; bench/windows/figures reads the environment it leaves.

# Without Mono and Gecko: Wine would offer to download them into every new prefix. Without the
# menu builder: it would write a launcher, a menu and icons for everything installed or set up
# in a prefix into the user's home (~/.local/share/applications/wine, ~/.config/menus,
# ~/.local/share/icons), which no test may leave behind.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# No session bus: where dbus-x11 is installed, a library in Wine asking for one on an X display
# with none set would start one (dbus-launch --autolaunch) and write its address into
# ~/.dbus/session-bus/. No bus has this address, so every such request fails at once.
export DBUS_SESSION_BUS_ADDRESS=disabled:
export WINEDEBUG=${WINEDEBUG:--all}
export WINEARCH=win64
unset WINEPATH

# Wine gives a Windows program none of the QT_* variables, but passes each WINEQT_* one to it
# as QT_*. The offscreen platform, where the window tests run, finds its fonts through FreeType
# in one folder (QT_QPA_FONTDIR): the prefix's own Fonts folder, as on Windows.
export WINEQT_QPA_FONTDIR='C:\windows\Fonts'

# wine_prefix DIR [DPI]: a 64-bit prefix in DIR, made if it is not there yet, exported as
# WINEPREFIX and ready when this returns. Its screen is at DPI dots per inch (96 by default;
# 192 is what Windows' display settings give for a pixel ratio of 2). Wine's own fonts
# (Debian's fonts-wine, MS Sans Serif among them) are installed into its Fonts folder, and the
# menu builder stays off in its registry as well, for any run without this environment.
wine_prefix() {
    local dpi=${2:-96} settings
    export WINEPREFIX=$1
    settings="win64 dpi=$dpi fonts=$(cd /usr/share/wine/fonts && ls | LC_ALL=C sort | md5sum | cut -c1-8)"
    [[ -f $WINEPREFIX/kraska-prefix && $(<"$WINEPREFIX/kraska-prefix") == "$settings" ]] && return
    wineserver --kill 2>/dev/null || true
    rm -rf "$WINEPREFIX" && mkdir -p "$(dirname "$WINEPREFIX")"
    wineboot --init >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\DllOverrides' /v winemenubuilder.exe /t REG_SZ /d '' /f \
        >/dev/null 2>&1
    if ((dpi != 96)); then
        wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
            >/dev/null 2>&1
    fi
    wineserver --wait
    cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
    echo "$settings" >"$WINEPREFIX/kraska-prefix"
}

# fresh_prefix DIR: a new prefix in DIR, whatever was there before.
fresh_prefix() {
    rm -rf "$1"
    wine_prefix "$1"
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
