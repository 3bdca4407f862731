#!/usr/bin/env bash
# No SVG library runs in either program: with the textbook open, its pages turned and
# zoomed, in a window and headless, neither the lesson nor the standalone viewer maps
# librsvg or a library that only librsvg would bring (GIO, Pango, gdk-pixbuf, libxml2;
# GLib comes with HarfBuzz as well, and stays).
# usage: no_svg_library_test.sh DIST_DIR
set -euo pipefail
dist=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'kill "${program_pid:-}" "${wm_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true; exec 3>&- 2>/dev/null; rm -rf "$work"' EXIT
forbidden='librsvg|libgdk_pixbuf|libpango|libgio-|libxml2|libcairo-gobject|libsvg_artwork'
failed=0

# The libraries that process $1 maps, checked against the forbidden ones; $2 names the run.
check_maps() {
  local found
  found=$(awk '{print $6}' "/proc/$1/maps" | grep -E "/($forbidden)[^/]*$" | sort -u || true)
  if [ -n "$found" ]; then
    echo "$2 maps: $(echo "$found" | xargs -n1 basename | tr '\n' ' ')"
    failed=1
  else
    echo "$2: no SVG library"
  fi
}

# Drives program $1 headless with the commands of $2, fed through a pipe that stays open,
# and reads its maps once the last command, a dump, is done.
headless() {
  rm -f "$work/in" "$work/dump.json"
  mkfifo "$work/in"
  "$dist/$1" --headless --drive - <"$work/in" >"$work/out" 2>"$work/err" &
  program_pid=$!
  exec 3>"$work/in"
  printf '%s\ndump %s\n' "$2" "$work/dump.json" >&3
  for _ in $(seq 300); do [ -s "$work/dump.json" ] && break; sleep 0.05; done
  [ -s "$work/dump.json" ] || { echo "$1 headless did not get through its commands"; cat "$work/err"; exit 1; }
  check_maps "$program_pid" "$1 headless"
  exec 3>&-
  wait "$program_pid"
}

zoom=$'tick 12\nloads'
headless lesson "$(printf 'click button_4\ntick 60\nloads\nclick mbk/zoomin\n%s\nclick mbk/next_btn\n%s\nclick bok\nloads\ntick 5\nloads\nclick Symbol7_62/zoomin\n%s' "$zoom" "$zoom" "$zoom")"
headless book_u3_l2 "$(printf 'tick 5\nloads\nclick zoomin\n%s\nclick next_btn\n%s\nclick prev_btn\n%s' "$zoom" "$zoom" "$zoom")"

# In a window the artwork is painted on threads of their own at the screen's size.
source "$(dirname "$0")/x_session.sh"
start_display
for program in lesson book_u3_l2; do
  SDL_AUDIODRIVER=dummy "$dist/$program" 2>"$work/$program.log" &
  program_pid=$!
  sleep 2.5
  check_maps "$program_pid" "$program in a window"
  kill "$program_pid"
  wait "$program_pid" 2>/dev/null || true
done
exit $failed
