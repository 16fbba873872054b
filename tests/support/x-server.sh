# SPDX-License-Identifier: MIT
# Sourced by the scripts that run on the tests' own X server (tests/support/VirtualDisplay.cpp,
# started through the build tree's kraska_x_server, which prints the display's name once the
# server accepts clients).

# Starts the X server program $1 with the scratch folder $2 for its output and logs, sets
# `x_server_pid` to its process (for the caller to end) and, once the server accepts clients
# (within 30 s), exports DISPLAY. Returns 1, with the logs on the standard error, if it does
# not start.
start_x_server() {
    "$1" --log "$2/xvfb.log" >"$2/display" 2>"$2/x-server.log" &
    x_server_pid=$!
    local display=
    for _ in $(seq 300); do
        read -r display <"$2/display" && break  # only a whole line reads
        kill -0 "$x_server_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [[ -z $display ]]; then
        local log
        for log in "$2/x-server.log" "$2/xvfb.log"; do
            [[ ! -f $log ]] || cat "$log" >&2
        done
        return 1
    fi
    export DISPLAY=$display
}
