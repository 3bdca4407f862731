#!/usr/bin/env bash
# The figures of bench/run.sh that need a window, run on a virtual screen by xvfb-run:
#   bench/window_figures.sh BUILD_DIST RUNS IDLE_SECONDS
set -euo pipefail
dist=$1 runs=$2 idle_seconds=$3

echo "== start-up in a window: process start to the first frame presented, 1920 x 1080"
# A display server that loses its last client resets itself, and the next client to connect
# waits for that (25 to 50 ms on Xvfb): without a manager each run would wait for the reset
# after the run before. An idle client stays connected meanwhile, as a desktop's clients do.
xdotool sleep 3600 &
keeper=$!
sleep 0.3
"$dist/process_bench" start $runs "$dist/first_frame_probe" 2>/dev/null |
  sed 's/^/without a window manager: /'
kill $keeper
wait $keeper 2>/dev/null || true
openbox >/dev/null 2>&1 &
wm=$!
sleep 1
"$dist/process_bench" start $runs "$dist/first_frame_probe" 2>/dev/null | sed 's/^/with a window manager: /'

echo "== the standalone viewer in a window: process start to the first frame presented with its first page drawn at its exact raster, 1920 x 1080, with a window manager (LESSON_LAYOUT_LIBRARY_URL=off: the layout library from the file beside it)"
LESSON_LAYOUT_LIBRARY_URL=off "$dist/process_bench" start $runs "$dist/viewer_first_page_probe" 2>/dev/null |
  sed 's/^/the viewer, to its first page: /'

echo "== idle: CPU over ${idle_seconds} s resting on each resting frame, in a full-screen window"
tick=$(getconf CLK_TCK)
# Stage points of the menu buttons on the home frame; the stage fills the screen's height,
# centred. Each section is reached from a lesson started anew.
declare -A menu=([summary]="898 708" [questions]="688 708" [instructions]="478 708" [textbook]="268 708"
                 [textbook+3]="268 708")
at() { xdotool mousemove $((240 + $1 * 1440 / 1024)) $(($2 * 1080 / 768)) click 1; }
for rest in home summary questions instructions textbook textbook+3; do
  "$dist/lesson" >/dev/null 2>&1 &
  lesson=$!
  timeout 20 xdotool search --sync --classname '^egypt-climate-lesson$' >/dev/null
  sleep 1  # its first frames drawn
  if [ $rest != home ]; then
    read -r sx sy <<<"${menu[$rest]}"
    at "$sx" "$sy"
    sleep 3  # the section plays in and comes to rest
  fi
  if [ $rest = textbook+3 ]; then
    for viewer in 1 2 3; do
      at 124 332  # the book button opens one more viewer
      sleep 2
    done
  fi
  xdotool mousemove 5 5
  sleep 0.5
  before=$(awk '{print $14 + $15}' /proc/$lesson/stat)
  sleep "$idle_seconds"
  after=$(awk '{print $14 + $15}' /proc/$lesson/stat)
  awk -v r=$rest -v d=$((after - before)) -v t="$tick" -v s="$idle_seconds" \
    'BEGIN {printf "%s: %.2f %% of a core\n", r, 100 * d / t / s}'
  kill $lesson
  wait $lesson 2>/dev/null || true
done
kill $wm
wait $wm 2>/dev/null || true
