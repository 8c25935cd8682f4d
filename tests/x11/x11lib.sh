# Shared steps of the real-window checks: an Xvfb display of the check's own, a
# temporary home, Tidymoor started in it, keys sent through the X server with
# xdotool. Sourced by each x11_*.sh; the check fails at the first step that does.
set -euo pipefail

app="${TIDYMOOR_APP:?path of the tidymoor executable}"
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

home=$(mktemp -d "${TMPDIR:-/tmp}/tidymoor-x11.XXXXXX")
xvfb_pid=""
app_pid=""
# Waits for the server to end: the next check may want its number.
stop_display() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
}
finish() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  stop_display
  wait 2>/dev/null || true
  rm -rf "$home"
}
trap finish EXIT

fail() {
  echo "FAIL: $*" >&2
  # A picture of the screen tells why; kept where TIDYMOOR_X11_SHOTS says.
  [ -n "${TIDYMOOR_X11_SHOTS:-}" ] && shoot "$TIDYMOOR_X11_SHOTS/$(basename "$0" .sh).png"
  exit 1
}

# A display of the check's own: Xvfb picks a free number itself and writes it
# once it listens, so two checks in a row never race for the same number.
start_display() {
  local number="$home/.display"
  rm -f "$number"
  Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$number" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$number" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "no display could be started"
    sleep 0.05
  done
  [ -s "$number" ] || fail "no display could be started"
  export DISPLAY=":$(head -n 1 "$number")"
  for _ in $(seq 50); do
    xdotool getmouselocation >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  fail "the display $DISPLAY does not answer"
}

# The settings a returning user has: the licence accepted and What's New seen
# for this version (0.1.0.0), then the given lines.
seed_settings() {
  mkdir -p "$home/Documents/Tidymoor"
  printf '[DocsShown]\n0.1-EULA=1\n0.1.0-WHATSNEW=1\n\n%b' "${1:-}" >"$home/Documents/Tidymoor/Tidymoor.ini"
}

# One profile "Photos" (key p) that sends JPG files to ~/Sorted (folder key s), and
# ~/Pics as the folder the list opens with.
seed_photos_profile() {
  mkdir -p "$home/Pics" "$home/Sorted" "$home/Documents/Tidymoor"
  printf '[Profile-0000]\nNAME=Photos\nKEY=p\nEXT-000=JPG\nDIR-s=%s/Sorted\n' "$home" \
    >"$home/Documents/Tidymoor/Tidymoor_DB.ini"
  seed_settings "[MRU]\\n0=$home/Pics/\\n"
}

start_app() {
  [ -f "$home/Documents/Tidymoor/Tidymoor.ini" ] || seed_settings
  mkdir -p "$home/.config" "$home/.local/share" "$home/.cache" "$home/runtime" "$home/Documents/Tidymoor"
  chmod 700 "$home/runtime"
  export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
  export XDG_CACHE_HOME="$home/.cache" XDG_STATE_HOME="$home/.local/state" XDG_RUNTIME_DIR="$home/runtime"
  unset DBUS_SESSION_BUS_ADDRESS XDG_DOCUMENTS_DIR
  export QT_QPA_PLATFORM=xcb
  cd "$home"
  "$app" >"$home/app.log" 2>&1 &
  app_pid=$!
  # A display that refused the program although it had just answered is the
  # machine's doing, not the program's: the program starts again on it, up to
  # twice. (The display itself stays: checks call this in a subshell, which could
  # not hand a new one back.)
  local tries
  for tries in 1 2; do
    (wait_for_window "^Tidymoor") >/dev/null 2>&1 && break
    grep -q "could not connect to display" "$home/app.log" || break
    echo "Tidymoor could not reach $DISPLAY as it started; starting it once more" >&2
    sleep 0.5
    xdotool getmouselocation >/dev/null 2>&1 || fail "the display $DISPLAY went away"
    "$app" >"$home/app.log" 2>&1 &
    app_pid=$!
  done
  wait_for_window "^Tidymoor"
}

# Waits until a window whose name matches the pattern is shown; prints its id.
wait_for_window() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$app_pid" 2>/dev/null || fail "Tidymoor ended early: $(cat "$home/app.log")"
    sleep 0.1
  done
  fail "no window named $1"
}

# Keys as a person types them, each followed by a short pause for the window.
keys() {
  local k
  for k in "$@"; do
    xdotool key --clearmodifiers "$k"
    sleep 0.25
  done
}

type_text() {
  xdotool type --delay 40 "$1"
  sleep 0.2
}

# Waits up to five seconds for a shell condition.
eventually() {
  for _ in $(seq 50); do
    eval "$1" && return 0
    sleep 0.1
  done
  fail "${2:-$1}"
}

# The last screenshot of a failed check helps to see why; taken when ImageMagick is there.
shoot() {
  command -v import >/dev/null && import -window root "$1" 2>/dev/null || true
}
