#!/usr/bin/env bash
# The first key works without a click: right after the start, Down moves from the
# first row (a.jpg) to the second (b.jpg), Space checks it and F7 with the folder
# key moves exactly that photo. Nothing on the way loads the photo decoders.
source "$(dirname "$0")/x11lib.sh"

mkdir -p "$home/Pics" "$home/Sorted" "$home/Documents/Tidymoor"
printf 'one' >"$home/Pics/a.jpg"
printf 'two' >"$home/Pics/b.jpg"
printf 'note' >"$home/Pics/c.txt"
printf '[Profile-0000]\nNAME=Photos\nKEY=p\nEXT-000=JPG\nDIR-s=%s/Sorted\n' "$home" \
  >"$home/Documents/Tidymoor/Tidymoor_DB.ini"
seed_settings "[MRU]\\n0=$home/Pics/\\n"

start_display
start_app >/dev/null
sleep 1
# A JPEG shows first: the photo decoders and their libraries wait for a photo in
# their own formats.
! grep -qE 'photo-decoders|libheif|libraw|libjxl' "/proc/$app_pid/maps" \
  || fail "the photo decoders were loaded before any photo needed them"
keys Down space F7 s
eventually '[ -f "$home/Sorted/b.jpg" ]' "Down, Space and F7 right after the start moved nothing"
[ -f "$home/Pics/a.jpg" ] || fail "the first row moved: Down did not move on from it"
[ -f "$home/Pics/c.txt" ] || fail "the text file moved"
echo "PASS: the first keys work without a click"
