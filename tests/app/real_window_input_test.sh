#!/usr/bin/env bash
# Keys, the mute and touch in a real window on a virtual X display. Real keys and pointer
# (xdotool): Tab and Enter open the summary, Left turns its page, M and then the speaker
# button mute and unmute, Escape leaves full screen, a smaller window shows the stage
# letterboxed, and none is smaller than a quarter of the stage. X has no touch screen
# here, so the viewer is driven with finger commands in its window: a tap turns the page,
# a pinch zooms in one step.
# usage: real_window_input_test.sh DIST_DIR
set -euo pipefail
dist=$1
work=$(mktemp -d)
trap 'exec 4>&- 2>/dev/null; kill "${program_pid:-}" "${wm_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
source "$(dirname "$0")/x_session.sh"
start_display

failed=0
expect_changed() {  # what, region, before, after, least pixels
  local n
  n=$(changed "$2" "$work/$3.png" "$work/$4.png")
  echo "$1: $n pixels changed"
  [ "$n" -ge "$5" ] || { echo "FAIL: $1"; failed=1; }
}
shot() { sleep "${2:-0.6}"; import -window root "$work/$1.png"; }
press() { xdotool key "$@"; }

SDL_AUDIODRIVER=dummy "$dist/lesson" 2>"$work/lesson.log" &
program_pid=$!
find_window egypt-climate-lesson
xdotool windowactivate --sync "$window" 2>/dev/null || true
speaker=$(region 736 50 40 40 1024 768)
glyph=$(region 745 58 24 24 1024 768)
heading=$(region 300 160 690 60 1024 768)

shot home
press Tab; shot ring
expect_changed "Tab rings the speaker" "$speaker" home ring 100
press Tab Return; shot summary 2.5
expect_changed "Enter on the summary button opens the summary" "$heading" home summary 2000
press Left; shot page2
expect_changed "Left turns the summary's page" "$heading" summary page2 1000
press m; shot muted
expect_changed "M crosses the speaker out" "$glyph" page2 muted 30
read -r px py < <(at 755 70 1024 768)
xdotool mousemove "$px" "$py" click 1
sleep 0.3
read -r px py < <(at 600 400 1024 768)
xdotool mousemove "$px" "$py"
shot unmuted
n=$(changed "$glyph" "$work/page2.png" "$work/unmuted.png")
echo "the speaker, clicked, sounds again: $n pixels differ from before the mute"
[ "$n" -le 10 ] || { echo "FAIL: the speaker did not unmute"; failed=1; }

press Escape
sleep 0.5
timeout 5 xdotool windowsize --sync "$window" 900 500 || true
shot small 1
read_geometry
bar=$(convert "$work/small.png" -crop "1x1+$(( win_x + 20 ))+$(( win_y + win_h / 2 ))" -format '%[hex:p{0,0}]' info:)
echo "a 900 x 500 window is ${win_w} x ${win_h}; left of the stage: #$bar"
[ "$win_w" -eq 900 ] && [ "${bar,,}" = 202020 ] || { echo "FAIL: no letterbox in a smaller window"; failed=1; }
timeout 5 xdotool windowsize --sync "$window" 60 40 || true
sleep 0.5
read_geometry
echo "a window asked to be 60 x 40 is ${win_w} x ${win_h}"
[ "$win_w" -ge 256 ] && [ "$win_h" -ge 192 ] || { echo "FAIL: the window shrinks below a quarter of the stage"; failed=1; }
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
program_pid=

mkfifo "$work/commands"
SDL_AUDIODRIVER=dummy "$dist/book_u3_l2" --drive "$work/commands" >"$work/viewer.out" 2>"$work/viewer.log" &
program_pid=$!
exec 4>"$work/commands"
printf 'loads\ntick 30\n' >&4
find_window egypt-climate-textbook
title=$(region 325 4 150 38 800 600)
page=$(region 300 60 200 380 800 600)
shot viewer 0.5
# next_btn covers 176..232 x 222..282 of the viewer's stage.
printf 'finger down 1 204 252\nfinger up 1 204 252\nloads\ntick 30\n' >&4
shot tapped 1
expect_changed "a tap on next turns the page" "$title" viewer tapped 50
printf 'finger down 1 400 250\nfinger down 2 420 250\nfinger move 2 480 250\nfinger up 2 480 250\n' >&4
printf 'finger up 1 400 250\ntick 2\ndump %s\n' "$work/pinched.json" >&4
shot pinched 1
expect_changed "a pinch zooms the page" "$page" tapped pinched 2000
grep -q '"name":"imageHolder","class":"PageHolder","type":"clip","x":400,"y":250,"scaleX":3.3,' "$work/pinched.json" ||
  { echo "FAIL: the pinch did not zoom one step"; failed=1; }
exec 4>&-
status=0
wait "$program_pid" || status=$?
program_pid=
cat "$work/viewer.log"
[ "$status" -eq 0 ] || { echo "FAIL: the driven viewer ended with status $status"; failed=1; }
[ "$failed" -eq 0 ] && echo "real window input: passed"
exit "$failed"
