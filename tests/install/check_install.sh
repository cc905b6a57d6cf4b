#!/usr/bin/env bash
# Installs the build under the package prefix into a scratch DESTDIR and checks it as a desktop
# would read it: the entry's Exec and Icon lead to installed files, the metainfo names that entry,
# nothing strays outside the standard places, and the validators (when installed) accept the files.
#   check_install.sh BUILD_DIR APP_ID VERSION
set -euo pipefail
build=$1 app_id=$2 version=$3
prefix=/usr
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR=$root cmake --install "$build" --prefix "$prefix" >/dev/null
usr=$root$prefix
share=$usr/share
desktop=$share/applications/$app_id.desktop
metainfo=$share/metainfo/$app_id.metainfo.xml

stray=$(cd "$root" && find . -type f | grep -Ev "^\./usr/(bin/[^/]+|share/(applications|metainfo|man/man1|doc/orvotally)/[^/]+|share/lintian/overrides/orvotally|share/icons/hicolor/[^/]+/apps/[^/]+)$" || true)
[ -z "$stray" ] || fail "installed outside the standard places: $stray"
for exe in orvotally orvotally-sandbox; do
  [ -x "$usr/bin/$exe" ] || fail "bin/$exe missing or not executable"
done
[ -f "$desktop" ] || fail "desktop entry missing: $desktop"
[ -f "$metainfo" ] || fail "metainfo missing: $metainfo"

entry() { sed -n "s/^$1=//p" "$desktop" | head -n 1; }

# Exec: a bare name is looked up on PATH, where the package puts it in $prefix/bin.
command=$(entry Exec)
command=${command%% *}
case $command in
  /*) program=$root$command ;;
  *) program=$usr/bin/$command ;;
esac
[ -x "$program" ] || fail "Exec=$command does not lead to an installed program"
# Answering --version needs no display, only the program's libraries outside the build tree.
[ "$("$program" --version)" = "orvotally $version" ] || fail "installed client does not answer --version"
"$usr/bin/orvotally-sandbox" --version >/dev/null || fail "installed sandbox does not start"

icon=$(entry Icon)
[ "$icon" = "$app_id" ] || fail "Icon=$icon, expected the application id $app_id"
[ -f "$share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon.svg"
pngs=("$share"/icons/hicolor/*x*/apps/"$icon".png)
[ -f "${pngs[0]}" ] || fail "no PNG sizes of the icon"
for png in "${pngs[@]}"; do
  # The theme folder names the size; a PNG of another size there is drawn blurred or not at all.
  folder=$(basename "$(dirname "$(dirname "$png")")")
  read -r w0 w1 w2 w3 h0 h1 h2 h3 < <(od -An -tu1 -j16 -N8 "$png")
  actual="$(((w0 << 24) | (w1 << 16) | (w2 << 8) | w3))x$(((h0 << 24) | (h1 << 16) | (h2 << 8) | h3))"
  [ "$actual" = "$folder" ] || fail "$folder/apps/$icon.png is $actual"
done

id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo")
[ "$id" = "$app_id" ] || fail "metainfo id '$id' is not the desktop id '$app_id'"
launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
[ "$launchable" = "$(basename "$desktop")" ] || fail "metainfo launches '$launchable', not $(basename "$desktop")"

if command -v desktop-file-validate >/dev/null; then
  report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
  [ -z "$report" ] || fail "desktop-file-validate: $report"
else
  echo "desktop-file-validate not installed: desktop entry not validated"
fi
if command -v appstreamcli >/dev/null; then
  # validate-tree also checks the metainfo against the installed desktop entry and icons.
  appstreamcli validate-tree --no-net "$usr" >"$root/appstream.log" 2>&1 || fail "appstreamcli: $(cat "$root/appstream.log")"
else
  echo "appstreamcli not installed: metainfo not validated"
fi
echo "install layout ok"
