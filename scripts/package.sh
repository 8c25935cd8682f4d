#!/usr/bin/env bash
# Builds the Debian package of Tidymoor with CPack and checks it as a distribution
# would: the desktop entry with desktop-file-validate, the AppStream metadata with
# appstreamcli, the package with lintian (no findings of level error), and that it
# installs exactly the program's own files.
#   scripts/package.sh [BUILD_DIR]     (default: build/ beside scripts/)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath -m "${1:-${TIDYMOOR_BUILD_DIR:-$here/build}}")"
app_id=org.tidymoor.Tidymoor

[ -f "$build/CMakeCache.txt" ] || cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build"

rm -f "$build"/tidymoor_*.deb
(cd "$build" && cpack -G DEB)
debs=("$build"/tidymoor_*.deb)
deb="${debs[0]}"
echo "Package: $deb"

unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"

echo "== desktop-file-validate"
desktop-file-validate "$unpacked/usr/share/applications/$app_id.desktop"
echo "== appstreamcli validate"
appstreamcli validate --no-net "$unpacked/usr/share/metainfo/$app_id.metainfo.xml"
echo "== lintian"
lintian --fail-on error --no-tag-display-limit "$deb"

echo "== installed files"
expected="$(mktemp)"
actual="$(mktemp)"
trap 'rm -rf "$unpacked" "$expected" "$actual"' EXIT
{
  printf '%s\n' \
    /usr/bin/tidymoor \
    "/usr/share/applications/$app_id.desktop" \
    "/usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
    "/usr/share/metainfo/$app_id.metainfo.xml" \
    /usr/share/doc/tidymoor/copyright \
    /usr/share/doc/tidymoor/changelog.gz
  for guide in "$here"/resources/docs/QuickStart*; do
    [ -e "$guide" ] && echo "/usr/share/doc/tidymoor/$(basename "$guide")"
  done
} | sort > "$expected"
(cd "$unpacked" && find . -type f -o -type l) | sed 's|^\.||' | sort > "$actual"
if ! diff -u "$expected" "$actual"; then
  echo "The package installs other files than the program's own (- expected, + found)." >&2
  exit 1
fi
echo "Package checks passed: $(basename "$deb")"
