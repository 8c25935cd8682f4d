#!/usr/bin/env bash
# Playlists written by keys as a user would, then played by VLC: a new relative
# playlist with a name that starts with "#", and a non-ASCII name appended to an
# old Windows-1252 playlist. VLC must take every line of a file as an entry and
# open it (skipped without cvlc). VLC reads a "#" inside a path as the start of
# a URL fragment, so only that such an entry is no comment is checked.
source "$(dirname "$0")/x11lib.sh"
command -v cvlc >/dev/null || { echo "SKIP: cvlc is not installed"; exit 77; }

music="$home/Music"
mkdir -p "$music/Rock" "$home/Documents/Tidymoor"
python3 - "$music/Rock" <<'PY'
import sys, wave
for name in ("#1 hit.wav", "Café – été.wav", "Café.wav"):
    with wave.open(f"{sys.argv[1]}/{name}", "wb") as w:
        w.setnchannels(1); w.setsampwidth(1); w.setframerate(8000)
        w.writeframes(b"\x80" * 800)
PY
printf '#EXTM3U\r\n#EXTINF:0,Caf\xe9\r\nRock/Caf\xe9.wav\r\n' >"$music/old.m3u"
seed_settings "[MRU]\\n0=$music/Rock/\\n"

# VLC (as a user: it refuses root) takes every entry of the playlist as an entry,
# none as a comment, and opens each file.
played_by_vlc() {
  local log="$home/vlc.log" entry
  mkdir -p "$home/vlc-home" && chmod 777 "$home/vlc-home"
  chmod -R a+rX "$home"
  local as_user=()
  [ "$(id -u)" = 0 ] && as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  HOME="$home/vlc-home" timeout 60 "${as_user[@]}" cvlc --play-and-exit --no-media-library --aout=dummy \
    --vout=dummy -vv "$1" >"$log" 2>&1 || true
  # VLC names an entry's input by its #EXTINF title.
  local title=""
  while IFS= read -r entry; do
    entry=${entry%$'\r'}
    entry=${entry#$'\xEF\xBB\xBF'}
    case "$entry" in
      '#EXTINF:'*) title=${entry#*,}; continue ;;
      ''|'#'*) continue ;;
    esac
    grep -qF "Creating an input for '${title:-$entry}'" "$log" || fail "VLC skipped the entry $entry of $1"
    title=""
  done <"$1"
  ! grep -q "input error\|stream error" "$log" || fail "VLC could not open an entry of $1: $(grep 'error' "$log")"
}

start_display
window=$(start_app)
sleep 1
xdotool mousemove --window "$window" 60 193 click 1
sleep 0.3
# The rows are sorted by name: "#1 hit.wav" first.
keys space alt+p c
wait_for_window "Playlist" >/dev/null
keys alt+r alt+n ctrl+a
type_text "$music/Rock/party.m3u"
keys Return
eventually '[ -f "$music/Rock/party.m3u" ]' "the playlist was not written"
grep -qx './#1 hit.wav' "$music/Rock/party.m3u" || fail "the entry was written bare: $(cat "$music/Rock/party.m3u")"
played_by_vlc "$music/Rock/party.m3u"

# "#1 hit.wav" stays checked; "Café – été.wav" joins it.
keys Down space alt+p c
wait_for_window "Playlist" >/dev/null
keys alt+n ctrl+a
type_text "$music/old.m3u"
keys Return
wait_for_window "Confirm" >/dev/null
keys Return
eventually 'grep -q "été" "$music/old.m3u"' "nothing was appended: $(cat "$music/old.m3u")"
grep -q "^Rock/Café – été.wav" "$music/old.m3u" || fail "the appended entry is not relative: $(cat "$music/old.m3u")"
played_by_vlc "$music/old.m3u"
echo "PASS: playlists written by keys play in VLC"
