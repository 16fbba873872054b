#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs a build tree into a scratch prefix and checks what desktops and software centres read
# there: the launcher, the icon in the hicolor theme's sizes and the AppStream metainfo, all
# under one application id.
# Usage: check-install.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
source "$(dirname "$0")/common.sh"

prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
[[ -x $prefix/bin/kraska ]] || fail "no program bin/kraska"

metainfo=("$prefix"/share/metainfo/*.metainfo.xml)
((${#metainfo[@]} == 1)) || fail "expected one metainfo file, found ${#metainfo[@]}"
id=$(basename "${metainfo[0]}" .metainfo.xml)
desktop=$prefix/share/applications/$id.desktop
[[ -f $desktop ]] || fail "no launcher share/applications/$id.desktop"

desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the launcher"
# Even a pedantic hint fails: appstreamcli passes those.
appstream_clean() {
    appstreamcli "$@" --pedantic --no-net >"$scratch/appstream.log" 2>&1 ||
        { cat "$scratch/appstream.log"; return 1; }
    if grep -q '^[EWIP]: ' "$scratch/appstream.log"; then cat "$scratch/appstream.log"; return 1; fi
}
appstream_clean validate "${metainfo[0]}" || fail "appstreamcli rejects the metainfo"
# The tree as a whole: the metainfo's launchable found, the launcher's icon found in the theme.
appstream_clean validate-tree "$prefix" || fail "appstreamcli rejects the installed tree"

grep -q "<id>$id</id>" "${metainfo[0]}" || fail "the metainfo's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "${metainfo[0]}" ||
    fail "the metainfo does not launch $id.desktop"
grep -qx "Exec=kraska" "$desktop" || fail "the launcher does not start kraska"
grep -qx "Icon=$id" "$desktop" || fail "the launcher's icon is not $id"

# The icon: at 16, 24, 32, 48, 64, 128 and 256 pixels, each a PNG of its folder's size, and the
# drawing as the scalable icon.
sizes=()
for icon in "$prefix"/share/icons/hicolor/*/apps/*; do
    if [[ $icon == */scalable/apps/* ]]; then
        [[ $icon == */$id.svg ]] || fail "unexpected icon $icon"
        grep -q "<svg" "$icon" || fail "$icon is no SVG drawing"
        continue
    fi
    [[ $icon == */$id.png ]] || fail "unexpected icon $icon"
    size=$(basename "$(dirname "$(dirname "$icon")")")
    size=${size%%x*}
    file -b "$icon" | grep -q "^PNG image data, $size x $size," ||
        fail "$icon is no $size x $size PNG: $(file -b "$icon")"
    sizes+=("$size")
done
[[ $(printf '%s\n' "${sizes[@]}" | sort -n | tr '\n' ' ') == "16 24 32 48 64 128 256 " ]] ||
    fail "icons of ${sizes[*]} pixels, not 16 24 32 48 64 128 256"
[[ -f $prefix/share/icons/hicolor/scalable/apps/$id.svg ]] || fail "no scalable icon"

# The program sets this id as its desktop file name, for Wayland compositors to find the icon.
grep -qx "$id" <(strings --encoding=l "$prefix/bin/kraska") || fail "the program does not name $id"

echo "install tree: $id with icons of ${sizes[*]} pixels"
