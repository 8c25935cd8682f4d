#!/usr/bin/env bash
# Start, check two photos with Space, F7 with a folder key (the one profile that
# holds JPG is picked at once), then Ctrl+Z with the undo dialog's mnemonic: the
# photos go to the folder and come back, the text file never moves.
source "$(dirname "$0")/x11lib.sh"

seed_photos_profile
printf 'one' >"$home/Pics/a.jpg"
printf 'two' >"$home/Pics/b.jpg"
printf 'note' >"$home/Pics/c.txt"

start_display
window=$(start_app)
sleep 1
# Into the list on its first row (a.jpg), then by keys only.
xdotool mousemove --window "$window" 60 193 click 1
sleep 0.3
keys space Down space F7 s
eventually '[ -f "$home/Sorted/a.jpg" ] && [ -f "$home/Sorted/b.jpg" ]' "F7 and the folder key moved nothing"
[ -f "$home/Pics/c.txt" ] || fail "the unchecked text file moved"

keys ctrl+z
wait_for_window "Undo" >/dev/null
keys alt+u
eventually '[ "$(cat "$home/Pics/a.jpg" 2>/dev/null)" = one ] && [ "$(cat "$home/Pics/b.jpg" 2>/dev/null)" = two ]' \
  "Ctrl+Z did not bring the photos back"
[ -z "$(ls -A "$home/Sorted")" ] || fail "the undo left files behind: $(ls -A "$home/Sorted")"
echo "PASS: move by keys and its undo"
