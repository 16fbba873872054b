#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Packs a build tree as a Debian package and checks it as a Debian maintainer would: lintian
# (pedantic, with its informational tags) reports nothing but what the package's override file
# keeps, the program carries Debian's hardening, and the documents (copyright, changelog, manual
# pages) are in place and agree with the sources.
# Usage: check-lintian.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
source "$(dirname "$0")/common.sh"

pack_deb "$build" "$scratch"

# Overridden tags show as "O:" and pass; any other tag fails. Lintian warns on stderr when run
# as root, as CI does.
lintian --pedantic --display-info --show-overrides "$deb" >"$scratch/lintian.log" 2>"$scratch/lintian.err" ||
    { cat "$scratch/lintian.log" "$scratch/lintian.err"; fail "lintian did not run"; }
cat "$scratch/lintian.log"
if grep -q '^[EWIPX]: ' "$scratch/lintian.log"; then fail "lintian reports tags"; fi

root=$scratch/root
dpkg-deb --extract "$deb" "$root"
program=$root/usr/bin/kraska
[[ -x $program ]] || fail "the package has no usr/bin/kraska"

# PIE, stack protector, read-only relocations and immediate binding, seen in the binary. Whether
# fortified calls show depends on the code having calls whose sizes the compiler knows, so the
# fortify flag is checked on the compile commands instead.
hardening-check --nofortify --nocfprotection "$program" || fail "the program lacks hardening"

/usr/bin/python3 "$source_dir/tests/install/deb_documents.py" "$source_dir" "$build" "$root" \
    "$(dpkg-deb --field "$deb" Version)" "$(dpkg-deb --field "$deb" Maintainer)" ||
    fail "the package's documents"

echo "package $(basename "$deb"): lintian --pedantic clean, hardened, documents in place"
