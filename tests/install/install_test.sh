#!/usr/bin/env bash
# Installs the build into a temporary prefix as a desktop program, checks what a desktop reads
# (the menu entry, the software-centre description, the icons) with Debian's validators, then
# plays a level with the installed program, away from the build tree: it must take its assets
# from the prefix, also after the prefix has moved.
#   install_test.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1 build=$2
id=io.github.zorvane.Zorvane
fail() { echo "install test: $*" >&2; exit 1; }
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup installs desktop-file-utils and appstream)"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

[ -x "$prefix/bin/zorvane" ] || fail "no program at bin/zorvane"
[ -f "$prefix/share/zorvane/Localization/terms.csv" ] || fail "no assets under share/zorvane"
desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $id.desktop"
appstreamcli validate --no-net "$metainfo" >"$work/appstream.txt" ||
  fail "appstreamcli rejects the metainfo: $(cat "$work/appstream.txt")"
grep -qx "Exec=zorvane" "$desktop" || fail "the menu entry does not start the installed program"
grep -qx "Icon=$id" "$desktop" || fail "the menu entry names another icon"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch the installed menu entry"

# Every icon is a PNG as large as the folder it sits in says; the usual sizes are all there.
for n in 16 24 32 48 64 128 256 512; do
  [ -f "$prefix/share/icons/hicolor/${n}x${n}/apps/$id.png" ] || fail "no ${n}x${n} icon"
done
for icon in "$prefix"/share/icons/hicolor/*/apps/$id.png; do
  size=$(basename "$(dirname "$(dirname "$icon")")")
  read -r w h < <(od -An -tu1 -j16 -N8 "$icon" |
    awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
  [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$size icon is not a PNG"
  [ "${w}x${h}" = "$size" ] || fail "the $size icon is ${w}x${h}"
done

# One level from the installed program, started from elsewhere with no assets folder named.
play() {
  (cd "$work" && env -u ZORVANE_ASSETS "$1/bin/zorvane" sim --levels 1 --verbose 2>&1) >"$work/sim.txt" ||
    fail "the installed program failed: $(tail -n 5 "$work/sim.txt")"
  grep -q "^resources: assets from $1/share/zorvane$" "$work/sim.txt" ||
    fail "the installed program did not use its own assets: $(grep resources "$work/sim.txt")"
  grep -q "^seed " "$work/sim.txt" || fail "no run summary: $(tail -n 5 "$work/sim.txt")"
}
play "$prefix"
mv "$prefix" "$work/moved"
play "$work/moved"
echo "install test: installed into a prefix, validated, played a level from it (moved too)"
