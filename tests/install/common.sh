# SPDX-License-Identifier: MIT
# Sourced by the install checks: how they fail, and how they pack a build tree.
shopt -s nullglob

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
