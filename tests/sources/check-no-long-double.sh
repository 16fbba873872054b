#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program's pixels must not depend on the processor, so its code never computes in
# long double (the x87's 80-bit format on x86-64, something else elsewhere): the extended
# roundings it needs are its own integer arithmetic. Only the tests and benchmarks use long
# double, as the witness to compare with.
# Usage: check-no-long-double.sh SOURCE_DIR
set -euo pipefail
cd "$1"
found=$(grep -rnE --include='*.cpp' --include='*.h' 'long[[:space:]]+double' \
            canvas brushes painting shell | grep -vE '^[^:]+:[0-9]+:[[:space:]]*//' || true)
if [[ -n $found ]]; then
    printf 'long double in the program:\n%s\n' "$found" >&2
    exit 1
fi
echo "no long double in canvas/, brushes/, painting/, shell/"
