#!/usr/bin/env bash
# The lesson in a real window on a virtual X display: a real click on a menu button opens
# the summary section, and one on the book of the textbook section opens a full-size
# viewer, as screenshots before and after show; the way out through home and the exit
# button ends the program with status 0.
# usage: real_window_test.sh DIST_DIR
set -euo pipefail
dist=$1
work=$(mktemp -d)
trap 'kill "${lesson_pid:-}" "${wm_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

source "$(dirname "$0")/x_session.sh"
start_display

SDL_AUDIODRIVER=dummy "$dist/lesson" 2>"$work/lesson.log" &
lesson_pid=$!
find_window egypt-climate-lesson

click() {
  read -r px py < <(at "$1" "$2" 1024 768)
  xdotool mousemove "$px" "$py" click 1
  sleep 0.6
}

import -window root "$work/home.png"
click 898 708  # button_1
import -window root "$work/summary.png"
n=$(changed "$(region 798 680 200 56 1024 768)" "$work/home.png" "$work/summary.png")
echo "pixels changed where the summary button stood: $n"
[ "$n" -gt 2000 ] || { echo "the section did not change"; exit 1; }

click 268 708  # button_4, the textbook
sleep 1        # the viewer's start-up and its first page
import -window root "$work/textbook.png"
click 124 332  # bok, the book
sleep 1
import -window root "$work/book.png"
# Where the full-size viewer's page stands: bare card before, a page after.
n=$(changed "$(region 470 140 270 390 1024 768)" "$work/textbook.png" "$work/book.png")
echo "pixels changed where the book's viewer shows its page: $n"
[ "$n" -gt 20000 ] || { echo "the book opened no viewer"; exit 1; }
click 76 710   # ret, home
click 93 708   # ext
for _ in $(seq 50); do kill -0 "$lesson_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$lesson_pid" 2>/dev/null; then echo "the exit button did not end the lesson"; exit 1; fi
status=0
wait "$lesson_pid" || status=$?
lesson_pid=
cat "$work/lesson.log"
[ "$status" -eq 0 ] || { echo "the lesson ended with status $status"; exit 1; }
echo "real window: passed"
