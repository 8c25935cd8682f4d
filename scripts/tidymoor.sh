#!/usr/bin/env bash
# One-step set-up of Tidymoor on Debian 12: installs the Debian packages that are
# missing (as root, or through sudo), configures and builds, then
#   run   starts Tidymoor
#   test  runs the whole test suite
#   build only builds
set -euo pipefail

mode="${1:-build}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TIDYMOOR_BUILD_DIR:-$here/build}"

packages=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-image-formats-plugins qt6-pdf-dev
  qt6-qpa-plugins libgl-dev libvulkan-dev
  libvlc-dev libvlc-bin vlc-bin vlc-plugin-base vlc-plugin-video-output
  libtag1-dev libbenchmark-dev
  libheif-dev libjxl-dev libraw-dev
  xvfb xauth dbus dbus-x11 fonts-dejavu-core xdotool
  desktop-file-utils appstream lintian dpkg-dev file
  libreoffice-writer-nogui
)

install_missing() {
  local missing=() p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

install_missing
# Rebuilds of the same sources, in this or another checkout, come from the
# compiler cache: paths are hashed relative to the checkout.
export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=1
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
# Starting the program needs the program only; the tests and benchmarks are most
# of the build.
if [ "$mode" = run ]; then
  cmake --build "$build" --target tidymoor
else
  cmake --build "$build"
fi

case "$mode" in
  run)
    exec "$build/src/tidymoor" ;;
  test)
    cd "$build"
    exec ctest --output-on-failure --timeout 900 -j "$(nproc)" ;;
  build) ;;
  *)
    echo "usage: $0 [run|test|build]" >&2
    exit 2 ;;
esac
