#!/usr/bin/env bash
# A new user brings the profile database of an old Windows computer: its folder
# "Z:\Photos\2019" is reported at the start, a move to it by keys is refused,
# and nothing of that name appears in the home or working folder; the photo then
# goes by keys to the profile's other folder.
source "$(dirname "$0")/x11lib.sh"

mkdir -p "$home/Pics" "$home/Sorted" "$home/Documents/Tidymoor"
printf 'one' >"$home/Pics/a.jpg"
printf '[Profile-0000]\r\nNAME=Photos\r\nKEY=p\r\nEXT-000=JPG\r\nDIR-s=Z:\\Photos\\2019\r\nDIR-h=%s/Sorted\r\n' "$home" \
  >"$home/Documents/Tidymoor/Tidymoor_DB.ini"
seed_settings "[MRU]\\n0=$home/Pics/\\n"

start_display
start_app >/dev/null
wait_for_window "^Tidymoor$" >/dev/null
# The start's report names the folder; Enter closes it, and the keyboard is back
# on the list's first row (a.jpg).
sleep 1
keys Return
sleep 0.5
keys space F7 s
sleep 1
keys Return
sleep 0.5
[ "$(cat "$home/Pics/a.jpg" 2>/dev/null)" = one ] || fail "the photo left for a folder from Windows"
[ -z "$(find "$home" -maxdepth 1 -name 'Z:*' -o -maxdepth 1 -name '*Photos*')" ] ||
  fail "a folder of the Windows path's name was made: $(ls -A "$home")"

keys F7 h
eventually '[ -f "$home/Sorted/a.jpg" ]' "the photo did not go to the profile's other folder"
grep -q 'Z:\\Photos\\2019' "$home/Documents/Tidymoor/Tidymoor_DB.ini" || fail "the stored folder was changed"
echo "PASS: a database from Windows is reported and its folder refused"
