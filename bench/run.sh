#!/usr/bin/env bash
# Runs every benchmark of the lesson and prints its figures, each beside the reference
# measured in the same run. `bench/README.md` keeps the figures and says what each means.
#
#   bench/run.sh [--brief] [BUILD_DIST]
#
# --brief runs each measurement only a little, as CI does: the figures then only show that
# every benchmark still runs. BUILD_DIST is the runnable tree (default build/dist). The
# window measurements need Xvfb, openbox and xdotool; the browser reference runs where a
# chromium is on the PATH and is left out elsewhere.
set -euo pipefail
cd "$(dirname "$0")/.."

brief=0
if [ "${1:-}" = "--brief" ]; then brief=1; shift; fi
dist=$(cd "${1:-build/dist}" && pwd)
bench_dir=$(pwd)/bench
if [ $brief = 1 ]; then runs=2; idle_seconds=2; min_time=0.05; visits=10; else runs=10; idle_seconds=30; min_time=0.5; visits=100; fi

echo "== $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"

echo "== start-up: process start to the first home frame drawn, headless (no PNG encoding)"
"$dist/process_bench" start $runs "$dist/process_bench" now | sed 's/^/reference, a bare process: /'
"$dist/process_bench" start $runs "$dist/first_frame_probe" --main | sed 's/^/the libraries loaded, at main: /'
"$dist/process_bench" start $runs "$dist/first_frame_probe" --headless
"$dist/startup_bench" --benchmark_min_time=$min_time

# The standalone viewer takes its layout library from the file beside it, never from the
# network, so that no run waits on a network's time-out: LESSON_LAYOUT_LIBRARY_URL=off.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
echo "== the standalone viewer, headless: process start to the end of a script that waits for its first page and writes a shot (LESSON_LAYOUT_LIBRARY_URL=off)"
printf 'loads\nshot %s/first_page.png\n' "$scratch" >"$scratch/first_page.txt"
LESSON_LAYOUT_LIBRARY_URL=off "$dist/process_bench" whole $runs "$scratch/first_page.txt" "$dist/book_u3_l2" --headless --drive -

if command -v chromium >/dev/null; then
  echo "== reference: a browser started headless, drawing a comparable page into a screenshot"
  page=$scratch/browser
  mkdir -p "$page"
  cp "$bench_dir/reference/home_page.html" "$page/"
  # The SVG documents that the build made the lesson's drawings of.
  cp assets/art/paper.svg "$dist/../svg/art/map_regions.svg" "$dist/assets/fonts/Amiri-Bold.ttf" "$page/"
  sandbox=()
  [ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)
  for i in $(seq $runs); do
    start=$(date +%s%N)
    chromium --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking \
      --disable-component-update --disable-sync "${sandbox[@]}" --user-data-dir="$page/profile" \
      --window-size=1024,768 --screenshot="$page/shot.png" "file://$page/home_page.html" >/dev/null 2>&1
    echo $(( ($(date +%s%N) - start) / 1000000 ))
  done | sort -n | awk '{v[NR]=$1} END {printf "chromium to a written screenshot: median %d ms (least %d, most %d, %d runs)\n", v[int((NR+1)/2)], v[1], v[NR], NR}'
fi

if command -v chromium >/dev/null && [ -f build-web/site/sw.js ] && [ -d tests/web/node_modules ]; then
  echo "== the browser build (build-web/site) in headless Chromium, beside the comparable page"
  serve_web() {  # FOLDER: serves it on a free loopback port, printed
    local port
    port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    python3 -m http.server --bind 127.0.0.1 --directory "$1" "$port" >/dev/null 2>&1 &
    echo "$port $!"
  }
  read -r site_port site_server < <(serve_web build-web/site)
  read -r page_port page_server < <(serve_web "$page")
  sleep 1
  node bench/web_figures.js "http://127.0.0.1:$site_port/" "http://127.0.0.1:$page_port/home_page.html" \
    build-web/site "$([ "$runs" -gt 3 ] && echo 5 || echo 1)" || true
  kill "$site_server" "$page_server"
fi

# Everything that needs a window runs on one virtual screen of 1920 x 1080.
xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" bench/window_figures.sh "$dist" $runs $idle_seconds

echo "== frame cost: one frame while a section moves, while the summary pages and while the viewer turns a page (only_damage:1 as the window draws it)"
"$dist/render_bench" --benchmark_min_time=$min_time --benchmark_filter='Section|Paging|Viewer|FullFrameCopy'
echo "== page turn: from the click on next to the effect's first frame, and to the new page drawn; a jump by the strip"
"$dist/render_bench" --benchmark_min_time=$min_time --benchmark_filter='PageTurn|PageJump'
echo "== the viewer alone: every effect halfway, whole frames; a page at the largest zoom; viewers' memory"
"$dist/viewer_bench" --benchmark_min_time=$min_time

echo "== shot: encoding one 1024 x 768 PNG, beside cairo's own writer"
"$dist/render_bench" --benchmark_min_time=$min_time --benchmark_filter='Shot'

echo "== memory: peak resident, headless"
"$dist/process_bench" peak $runs "$bench_dir/scripts/lesson_alone.txt" "$dist/lesson" --headless --drive - |
  sed 's/^/the lesson alone: /'
"$dist/process_bench" peak $runs "$bench_dir/scripts/textbook_zoomed.txt" "$dist/lesson" --headless --drive - |
  sed 's/^/the textbook section, its viewer zoomed to 5.8: /'
"$dist/process_bench" peak $runs "$bench_dir/scripts/textbook_books_zoomed.txt" "$dist/lesson" --headless --drive - |
  sed 's/^/and three more viewers from the book, each at 5.8: /'

echo "== memory: the textbook section visited $visits times, three more viewers opened with the book each time"
"$dist/textbook_memory_bench" $visits

echo "== text: every block of the lesson laid out anew, and drawn from the cache"
"$dist/lesson_text_bench" --benchmark_min_time=$min_time
"$dist/text_bench" --benchmark_min_time=$min_time

echo "== the rest: the question sheet, a viewer's start-up, drawing a stage of artwork"
"$dist/quiz_bench" --benchmark_min_time=$min_time
"$dist/viewer_startup_bench" --benchmark_min_time=$min_time
"$dist/render_bench" --benchmark_min_time=$min_time --benchmark_filter='Cache'
