#!/usr/bin/env bash
# A profile made by keys only, as a new user would: Ctrl+Alt+P, the name, Tab,
# the hotkey, then the editor's mnemonics Alt+A (Add Extension), Alt+O (Add
# Folder) and Alt+D (Done). The name typed first must be saved.
source "$(dirname "$0")/x11lib.sh"

mkdir -p "$home/Trips" "$home/Documents/Tidymoor"
seed_settings "[MRU]\\n0=$home/Trips/\\n"
db="$home/Documents/Tidymoor/Tidymoor_DB.ini"

start_display
start_app >/dev/null
sleep 1
keys ctrl+alt+p
wait_for_window "Profile" >/dev/null
keys Return
sleep 0.5
type_text "Holiday"
keys Tab h

keys alt+a
wait_for_window "Extension" >/dev/null
type_text "JPG"
keys space alt+o
sleep 0.5

keys alt+o
wait_for_window "Folder" >/dev/null
keys t Tab Tab Tab Down alt+o
sleep 0.5

keys alt+d
eventually 'grep -q "^NAME=Holiday$" "$db" 2>/dev/null' "Done did not save the profile: $(cat "$db" 2>/dev/null)"
grep -q "^KEY=h$" "$db" || fail "the hotkey was not saved"
grep -q "^EXT-000=JPG$" "$db" || fail "the extension was not saved"
grep -q "^DIR-t=$home/Trips$" "$db" || fail "the folder was not saved: $(cat "$db")"
echo "PASS: profile made by keys with the editor's mnemonics"
