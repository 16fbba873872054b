#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The icon's sizes compiled into the program and installed (shell/icons/MainIcon-SIZE.png) are
# those its drawing, shell/icons/MainIcon.svg, gives: drawn again here by scripts/draw-icons into
# a folder of the test's own and compared byte for byte.
# Usage: check-icons.sh SOURCE_DIR; exits 77 (skipped) without rsvg-convert.
set -euo pipefail
source=$1
command -v rsvg-convert >/dev/null || { echo "no rsvg-convert (librsvg2-bin)"; exit 77; }
drawn=$(mktemp -d)
trap 'rm -rf "$drawn"' EXIT
"$source/scripts/draw-icons" "$drawn"
status=0
for file in "$drawn"/*.png; do
    committed=$source/shell/icons/$(basename "$file")
    if ! cmp -s "$file" "$committed"; then
        echo "$committed is not what shell/icons/MainIcon.svg draws; run scripts/draw-icons" >&2
        status=1
    fi
done
echo "$(ls "$drawn" | wc -l) sizes, each as the drawing gives it"
exit $status
