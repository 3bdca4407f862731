#!/usr/bin/env bash
# The programs' windows as a desktop sees them, on a virtual X display with a window
# manager: each has its Arabic title (in _NET_WM_NAME and in the older WM_NAME), the class
# that the desktop entry's StartupWMClass names, the lesson's icon at 128 x 128 (the
# manager gives a window without one its own 48 x 48), and the start-up ID that it was
# launched with, and it ends the launch's notification once its first frame shows.
# usage: real_window_desktop_test.sh DIST_DIR STARTUP_LISTENER DESKTOP_ENTRY
set -euo pipefail
dist=$1 listener=$2 entry=$3
work=$(mktemp -d)
trap 'kill "${program_pid:-}" "${listener_pid:-}" "${wm_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
source "$(dirname "$0")/x_session.sh"
start_display
export LC_ALL=C.UTF-8  # xprop writes the titles in the locale's character set

failed=0
expect() {  # what, wanted, got
  if [ "$2" = "$3" ]; then echo "$1: $3"; else echo "FAIL: $1 is $3, not $2"; failed=1; fi
}
property() { xprop -id "$window" -notype "$1" | sed "s/^$1 = //"; }

class=$(sed -n 's/^StartupWMClass=//p' "$entry")
# The ID's quote and backslash must come back escaped in the message that ends the launch.
id='lesson-test "1" \ x_TIME42'
while IFS=: read -r program instance title; do
  "$listener" 20 >"$work/notice" &
  listener_pid=$!
  for _ in $(seq 100); do grep -q listening "$work/notice" && break; sleep 0.05; done
  DESKTOP_STARTUP_ID=$id SDL_AUDIODRIVER=dummy "$dist/$program" 2>"$work/$program.log" &
  program_pid=$!
  window=$(timeout 20 xdotool search --sync --classname "^$instance\$" | head -n 1)
  expect "$program's title" "\"$title\"" "$(property _NET_WM_NAME)"
  expect "$program's older title" "\"$title\"" "$(property WM_NAME)"
  expect "$program's class" "\"$instance\", \"$class\"" "$(property WM_CLASS)"
  expect "$program's start-up ID" '"lesson-test \"1\" \\ x_TIME42"' "$(property _NET_STARTUP_ID)"
  expect "$program's icon" "128, 128" "$(xprop -id "$window" -notype 32c _NET_WM_ICON | sed 's/^_NET_WM_ICON = //' | cut -d, -f1,2)"
  status=0
  wait "$listener_pid" || status=$?
  listener_pid=
  expect "the end of $program's launch" 'listening
remove: ID="lesson-test \"1\" \\ x_TIME42"' "$(cat "$work/notice")"
  kill "$program_pid"
  wait "$program_pid" 2>/dev/null || true
  program_pid=
  expect "what $program wrote on standard error" "" "$(cat "$work/$program.log")"
done <<'PROGRAMS'
lesson:egypt-climate-lesson:الأقاليم المناخية فى مصر
book_u3_l2:egypt-climate-textbook:الكتاب المدرسى
PROGRAMS
[ "$failed" -eq 0 ] && echo "the windows on the desktop: passed"
exit "$failed"
