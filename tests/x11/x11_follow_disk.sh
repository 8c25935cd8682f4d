#!/usr/bin/env bash
# Another program works in the shown folder: files copied in with cp are listed
# without F5 (the keys check and move them), a file removed with rm leaves the
# list; two moves made by keys are then undone one after the other.
source "$(dirname "$0")/x11lib.sh"

seed_photos_profile
printf 'one' >"$home/Pics/a.jpg"

start_display
window=$(start_app)
sleep 1
printf 'two' >"$home/b.jpg"
printf 'three' >"$home/c.jpg"
cp "$home/b.jpg" "$home/c.jpg" "$home/Pics/"
rm "$home/Pics/a.jpg"
sleep 1
# The list now holds b.jpg and c.jpg only: its first row is b.jpg.
xdotool mousemove --window "$window" 60 193 click 1
sleep 0.3
keys space F7 s
eventually '[ -f "$home/Sorted/b.jpg" ]' "b.jpg, copied in with cp, was not listed"
[ ! -e "$home/Sorted/a.jpg" ] || fail "a.jpg, removed with rm, was still listed"
sleep 1
keys Home space F7 s
eventually '[ -f "$home/Sorted/c.jpg" ]' "c.jpg was not moved by the second F7"

keys ctrl+z
wait_for_window "Undo" >/dev/null
keys alt+u
eventually '[ -f "$home/Pics/c.jpg" ] && [ -f "$home/Sorted/b.jpg" ]' "the first Ctrl+Z did not bring c.jpg back alone"
sleep 1
keys ctrl+z
wait_for_window "Undo" >/dev/null
keys alt+u
eventually '[ -f "$home/Pics/b.jpg" ] && [ -z "$(ls -A "$home/Sorted")" ]' "the second Ctrl+Z did not bring b.jpg back"
echo "PASS: the list follows cp and rm, and two moves are undone one after the other"
