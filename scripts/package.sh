#!/usr/bin/env bash
# Builds the Debian package of Tidymoor with CPack and checks it as a distribution
# would: the desktop entry with desktop-file-validate, the AppStream metadata with
# appstreamcli, the package with lintian (no findings of level warning or error), and that it
# installs exactly the program's own files.
#   scripts/package.sh [--no-build] [BUILD_DIR]     (default: build/ beside scripts/)
# --no-build packages what is built already (the test suite runs it so, while other
# tests may be using the build folder).
set -euo pipefail

build_first=yes
if [ "${1:-}" = "--no-build" ]; then
  build_first=no
  shift
fi
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath -m "${1:-${TIDYMOOR_BUILD_DIR:-$here/build}}")"
app_id=org.tidymoor.Tidymoor

if [ "$build_first" = yes ]; then
  [ -f "$build/CMakeCache.txt" ] || cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$build"
fi

rm -f "$build"/tidymoor_*.deb
(cd "$build" && cpack -G DEB)
debs=("$build"/tidymoor_*.deb)
deb="${debs[0]}"
echo "Package: $deb"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
unpacked="$work/root"
dpkg-deb -x "$deb" "$unpacked"

echo "== desktop-file-validate"
desktop-file-validate "$unpacked/usr/share/applications/$app_id.desktop"
echo "== appstreamcli validate"
appstreamcli validate --no-net "$unpacked/usr/share/metainfo/$app_id.metainfo.xml"
echo "== lintian"
lintian --fail-on error,warning --tag-display-limit 0 "$deb"

echo "== installed files"
expected="$work/expected"
actual="$work/actual"
printf '%s\n' \
  /usr/bin/tidymoor \
  /usr/lib/tidymoor/modules/photo-decoders.so \
  "/usr/share/applications/$app_id.desktop" \
  "/usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
  "/usr/share/metainfo/$app_id.metainfo.xml" \
  /usr/share/doc/tidymoor/copyright \
  /usr/share/doc/tidymoor/changelog.gz \
  /usr/share/doc/tidymoor/Tidymoor_QuickStartGuide.html \
  /usr/share/man/man1/tidymoor.1.gz \
  | sort > "$expected"
(cd "$unpacked" && find . -type f -o -type l) | sed 's|^\.||' | sort > "$actual"
if ! diff -u "$expected" "$actual"; then
  echo "The package installs other files than the program's own (- expected, + found)." >&2
  exit 1
fi
echo "Package checks passed: $(basename "$deb")"
