#!/usr/bin/env bash
# File > Exit through the menu's mnemonics ends the program and saves its settings.
source "$(dirname "$0")/x11lib.sh"

start_display
start_app >/dev/null
sleep 1
keys alt+f e
eventually '! kill -0 "$app_pid" 2>/dev/null' "File > Exit did not end Tidymoor"
app_pid=""
[ -f "$home/Documents/Tidymoor/Tidymoor.ini" ] || fail "the settings were not saved at exit"
echo "PASS: File > Exit"
