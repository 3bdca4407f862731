#!/usr/bin/env bash
# The lesson in a real window on a virtual X display: a real click on a menu button opens
# the summary section, as screenshots before and after show; the way out through the
# textbook section, home and the exit button ends the program with status 0.
# usage: real_window_test.sh DIST_DIR
set -euo pipefail
dist=$1
work=$(mktemp -d)
trap 'kill "${lesson_pid:-}" "${wm_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

# Xvfb picks a free display itself and writes its number once it is ready.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n 1 "$work/display")"
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
# A window manager, as on every desktop: full screen is its to grant.
openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
sleep 0.5

SDL_AUDIODRIVER=dummy "$dist/lesson" 2>"$work/lesson.log" &
lesson_pid=$!
window=$(timeout 10 xdotool search --sync --name '^Lesson$' | head -n 1)
sleep 1  # the switch to full screen and the first frame

# Stage point to screen point, with the stage scaled to fit and centred in the window.
read -r win_x win_y win_w win_h < <(xdotool getwindowgeometry --shell "$window" |
  awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print x, y, w, h}')
at() {
  awk -v sx="$1" -v sy="$2" -v x="$win_x" -v y="$win_y" -v w="$win_w" -v h="$win_h" 'BEGIN{
    s = w / 1024 < h / 768 ? w / 1024 : h / 768
    printf "%d %d\n", x + (w - 1024 * s) / 2 + sx * s, y + (h - 768 * s) / 2 + sy * s }'
}
click() {
  read -r px py < <(at "$1" "$2")
  xdotool mousemove "$px" "$py" click 1
  sleep 0.6
}
# The region of the summary button's plate, in screen pixels.
plate() {
  read -r ax ay < <(at 798 680)
  read -r bx by < <(at 998 736)
  echo "$(( bx - ax ))x$(( by - ay ))+$ax+$ay"
}

import -window root "$work/home.png"
click 898 708  # button_1
import -window root "$work/summary.png"
changed=$(compare -metric AE -crop "$(plate)" "$work/home.png" "$work/summary.png" null: 2>&1 || true)
echo "pixels changed where the summary button stood: $changed"
[ "${changed%% *}" -gt 2000 ] || { echo "the section did not change"; exit 1; }

click 268 708  # button_4, the textbook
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
