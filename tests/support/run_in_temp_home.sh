#!/usr/bin/env bash
# Runs one test program in a fresh temporary home: HOME and every XDG_* folder
# point into it, so no test can touch the real user's files.
set -u
home=$(mktemp -d "${TMPDIR:-/tmp}/tidymoor-test.XXXXXX")
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/.config" "$home/.local/share" "$home/.cache" "$home/.local/state" "$home/runtime" "$home/Documents"
chmod 700 "$home/runtime"
export HOME="$home"
export XDG_CONFIG_HOME="$home/.config"
export XDG_DATA_HOME="$home/.local/share"
export XDG_CACHE_HOME="$home/.cache"
export XDG_STATE_HOME="$home/.local/state"
export XDG_RUNTIME_DIR="$home/runtime"
export XDG_DATA_DIRS="/usr/local/share:/usr/share"
export XDG_CONFIG_DIRS="/etc/xdg"
unset XDG_DOCUMENTS_DIR XDG_PICTURES_DIR XDG_MUSIC_DIR XDG_DESKTOP_DIR
unset DBUS_SESSION_BUS_ADDRESS
cd "$home" || exit 1
# A private mount namespace where the system allows one: the mounts a test makes
# (a small tmpfs, a bind mount) can then never show outside it, even if it crashes.
if unshare -m --propagation private true 2>/dev/null; then
  unshare -m --propagation private "$@"
else
  "$@"
fi
