#!/usr/bin/env bash
# Windows sized for the display's scale, on a large virtual X display with a window
# manager: where the desktop sets Xft.dpi in the X resource database, the viewer's window
# opens at the stage's size times Xft.dpi / 96, and the lesson, which starts full screen,
# returns to that size when Escape leaves full screen; no window is larger than the screen.
# usage: real_window_scale_test.sh DIST_DIR
set -euo pipefail
dist=$1
work=$(mktemp -d)
trap 'kill "${program_pid:-}" "${wm_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
source "$(dirname "$0")/x_session.sh"
start_display 2560x1600

failed=0
# program, instance, Xft.dpi (none for a desktop that sets none), the window's size
while read -r program instance dpi size; do
  if [ "$dpi" = none ]; then xrdb -nocpp -remove </dev/null; else echo "Xft.dpi: $dpi" | xrdb -nocpp -merge; fi
  SDL_AUDIODRIVER=dummy "$dist/$program" 2>"$work/log" &
  program_pid=$!
  find_window "$instance"
  if [ "$program" = lesson ]; then xdotool key --window "$window" Escape; fi
  await_size "$size"
  echo "$program at Xft.dpi $dpi: a window of ${win_w}x${win_h}"
  [ "${win_w}x${win_h}" = "$size" ] || { echo "FAIL: not $size"; failed=1; }
  kill "$program_pid"
  wait "$program_pid" 2>/dev/null || true
  program_pid=
done <<'RUNS'
book_u3_l2 egypt-climate-textbook none 800x600
book_u3_l2 egypt-climate-textbook 96 800x600
book_u3_l2 egypt-climate-textbook 144 1200x900
book_u3_l2 egypt-climate-textbook 192 1600x1200
book_u3_l2 egypt-climate-textbook 72 800x600
lesson egypt-climate-lesson 192 2048x1536
lesson egypt-climate-lesson 384 2133x1600
RUNS
[ "$failed" -eq 0 ] && echo "windows at the display's scale: passed"
exit "$failed"
