#!/usr/bin/env bash
# Builds the Debian package from a configured and built tree and checks it as the archive would:
# lintian finds no error or warning, each program's manual page lists exactly the options its
# --help gives, the changelog's top entry is this version and release, and the metainfo, LICENSE
# and the copyright file name the same licence.
#   scripts/check-package.sh [BUILD_DIR]        (default: build)
# Exits 77 (a skipped test) when cpack, dpkg-deb or lintian is not installed.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build}" && pwd)
cpack=${CPACK:-cpack}
package=orvotally
nl=$'\n'

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
skip() {
  echo "SKIPPED: $*"
  exit 77
}

for tool in "$cpack" dpkg-deb dpkg-parsechangelog; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps.sh installs it): no package built"
done
[ -f "$build/CPackConfig.cmake" ] || fail "$build is not a configured build folder (no CPackConfig.cmake)"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# -B keeps the package and cpack's staging out of the build folder.
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  fail "cpack could not build the package:${nl}$(cat "$scratch/cpack.log")"
debs=("$scratch"/out/"$package"_*.deb)
[ -f "${debs[0]}" ] && [ ${#debs[@]} -eq 1 ] || fail "cpack made no single $package .deb: $(ls "$scratch/out")"
deb=${debs[0]}
root=$scratch/root
dpkg-deb -x "$deb" "$root"
version=$(dpkg-deb -f "$deb" Version)
doc=$root/usr/share/doc/$package

# The changelog and the metainfo's release move together with project(VERSION).
changelog=$doc/changelog.gz
[ -f "$changelog" ] || fail "no changelog at /usr/share/doc/$package/changelog.gz"
top_version=$(zcat "$changelog" | dpkg-parsechangelog -l- -S Version)
top_day=$(date -u -d "$(zcat "$changelog" | dpkg-parsechangelog -l- -S Date)" +%F)
[ "$top_version" = "$version" ] || fail "changelog's top entry is $top_version, the package is $version"
metainfo=$(echo "$root"/usr/share/metainfo/*.metainfo.xml)
release=$(grep -o '<release [^>]*>' "$metainfo" | head -n 1)
[ "$release" = "<release version=\"$version\" date=\"$top_day\"/>" ] ||
  fail "metainfo's latest release is $release; the changelog's top entry is $version of $top_day"

# One licence in three places.
metainfo_licence=$(sed -n 's:.*<project_license>\(.*\)</project_license>.*:\1:p' "$metainfo")
repository_licence=$(sed -n 's/^SPDX-License-Identifier: //p' "$source_dir/LICENSE")
copyright=$doc/copyright
[ -f "$copyright" ] || fail "no copyright file at /usr/share/doc/$package/copyright"
package_licence=$(awk '/^Files: \*$/ { files = 1 } files && /^License: / { print $2; exit }' "$copyright")
[ -n "$repository_licence" ] || fail "LICENSE has no SPDX-License-Identifier line"
[ "$metainfo_licence" = "$repository_licence" ] && [ "$package_licence" = "$repository_licence" ] ||
  fail "licences differ: metainfo '$metainfo_licence', LICENSE '$repository_licence', copyright '$package_licence'"

# Each page's OPTIONS lists the options that --help gives, no more and no fewer. --help is asked
# without a display: a manual page reader's question needs none.
help_options() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u; }
page_options() {
  zcat "$1" | sed 's/\\-/-/g' |
    awk '/^\.SH / { section = $2 } section == "OPTIONS" && previous == ".TP" { print } { previous = $0 }' |
    grep -oE -- '--[a-z][a-z-]*' | sort -u
}
for program in orvotally orvotally-sandbox; do
  page=$root/usr/share/man/man1/$program.1.gz
  [ -f "$page" ] || fail "no manual page for $program at /usr/share/man/man1/$program.1.gz"
  help_options "$root/usr/bin/$program" >"$scratch/help" || fail "$program --help failed"
  page_options "$page" >"$scratch/page"
  difference=$(diff "$scratch/help" "$scratch/page" | grep '^[<>]' || true)
  [ -z "$difference" ] ||
    fail "$program.1 and $program --help disagree (< only in --help, > only in the page):${nl}$difference"
done

command -v lintian >/dev/null || skip "lintian is not installed: the package was built but not checked by it"
# Info tags are shown for a person to judge; the archive rejects errors and warnings.
status=0
lintian --display-info --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1 || status=$?
grep -v 'running with root privileges' "$scratch/lintian.log" || true
[ "$status" -eq 0 ] || fail "lintian reports errors or warnings (above)"
echo "package ok: $(basename "$deb")"
