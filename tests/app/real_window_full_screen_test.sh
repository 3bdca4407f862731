#!/usr/bin/env bash
# Full screen in a real window on a virtual X display, with a window manager and with none
# (a kiosk's bare X server): the lesson, which starts full screen, covers the screen; Escape
# gives it back its own size, centred; F11 covers the screen again, and F11 once more leaves
# full screen again.
# usage: real_window_full_screen_test.sh DIST_DIR
set -euo pipefail
dist=$1
work=$(mktemp -d)
trap 'kill "${lesson_pid:-}" "${wm_pid:-}" "${keeper:-}" "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
source "$(dirname "$0")/x_session.sh"
start_display 1600x1000
# A client that stays connected: without a manager the display server would reset when the
# lesson ends, and the next run would wait for it.
xdotool sleep 600 &
keeper=$!

failed=0
expect() {  # what, wanted, got
  echo "$1: $3"
  [ "$2" = "$3" ] || { echo "FAIL: $1 is not $2"; failed=1; }
}
for manager in openbox none; do
  if [ $manager = none ]; then
    kill "$wm_pid"
    wait "$wm_pid" 2>/dev/null || true
    wm_pid=
  fi
  SDL_AUDIODRIVER=dummy "$dist/lesson" 2>"$work/lesson.log" &
  lesson_pid=$!
  find_window egypt-climate-lesson
  await_size 1600x1000
  expect "with $manager, at the start" "1600x1000" "${win_w}x${win_h}"
  for step in "Escape windowed" "F11 full" "F11 windowed"; do
    read -r key wanted <<<"$step"
    xdotool key --window "$window" "$key"
    if [ "$wanted" = full ]; then
      wanted="1600x1000 at 0,0"
    else
      wanted="1024x768 centred"
    fi
    # The window manager moves and sizes the window in its own time: read it until it is
    # as wanted or ten seconds have passed.
    for _ in $(seq 100); do
      read_geometry
      if [ "$wanted" = "1600x1000 at 0,0" ]; then
        got="${win_w}x${win_h} at ${win_x},${win_y}"
      else
        # Centred: a manager's title bar and border move it by a few tens of pixels.
        off=$(( (win_x + win_w / 2 - 800) / 50 )),$(( (win_y + win_h / 2 - 500) / 50 ))
        got="${win_w}x${win_h} $([ "$off" = 0,0 ] && echo centred || echo "off centre by $off x 50")"
      fi
      [ "$got" = "$wanted" ] && break
      sleep 0.1
    done
    expect "with $manager, after $key" "$wanted" "$got"
    [ "$failed" -eq 0 ] || cat "$work/lesson.log"
  done
  kill "$lesson_pid"
  wait "$lesson_pid" 2>/dev/null || true
  lesson_pid=
done
[ "$failed" -eq 0 ] && echo "full screen with and without a window manager: passed"
exit "$failed"
