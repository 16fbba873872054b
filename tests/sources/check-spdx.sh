#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every source file of the repository (C++, CMake, shell and python scripts, the .in templates
# and the manual pages), tracked or new, names its licence in an SPDX line among its first
# three lines: after a shebang or an XML declaration, if it has one.
# Usage: check-spdx.sh SOURCE_DIR; exits 77 (skipped) outside a git work tree.
set -euo pipefail
cd "$1"
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || { echo "not a git work tree"; exit 77; }

missing=()
checked=0
while IFS= read -r -d '' file; do
    [[ -f $file ]] || continue  # deleted in the work tree, not yet in the index
    case $file in
        *.cpp | *.h | *.cmake | */CMakeLists.txt | CMakeLists.txt | *.sh | *.py | *.in | *.[1-8]) ;;
        *) [[ $(head -c 2 "$file") == '#!' ]] || continue ;;
    esac
    checked=$((checked + 1))
    head -n 3 "$file" | grep -q 'SPDX-License-Identifier: MIT' || missing+=("$file")
done < <(git ls-files -z --cached --others --exclude-standard)

if ((${#missing[@]})); then
    printf 'no SPDX-License-Identifier: MIT line at the top of %s\n' "${missing[@]}" >&2
    exit 1
fi
echo "$checked source files, each with its SPDX line"
