# Sourced by the real-window tests: a virtual X display with a window manager, and where a
# point of a program's stage lies on that display.
# The caller sets `work` to a folder of its own, which holds the logs.

# Starts Xvfb, which picks a free display itself and writes its number once it is ready,
# and a window manager, as on every desktop: full screen is its to grant. $1 is the
# screen's size, 1280x800 where none is given.
start_display() {
  Xvfb -displayfd 3 -screen 0 "${1:-1280x800}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  export DISPLAY=":$(head -n 1 "$work/display")"
  for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
  openbox >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  sleep 0.5
}

# The window of program $1 (the instance of its class: the command it is installed as) once
# it shows, and its place: sets window, win_x, win_y, win_w, win_h.
find_window() {
  # A program built with the sanitizers, among a parallel suite, may take long to show.
  window=$(timeout 30 xdotool search --sync --classname "^$1\$" | head -n 1) || true
  [ -n "$window" ] || { echo "FAIL: no window of $1 showed in 30 s"; cat "$work"/*.log; return 1; }
  sleep 1  # the switch to full screen and the first frame
  read_geometry
}

# Reads the window's place until its size is $1 (WIDTHxHEIGHT) or ten seconds have passed:
# a window manager resizes a window in its own time.
await_size() {
  for _ in $(seq 100); do
    read_geometry
    [ "${win_w}x${win_h}" = "$1" ] && return 0
    sleep 0.1
  done
}

read_geometry() {
  read -r win_x win_y win_w win_h < <(xdotool getwindowgeometry --shell "$window" |
    awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print x, y, w, h}')
}

# Stage point $1 $2 of a stage $3 x $4 to a screen point, the stage scaled to fit and
# centred in the window.
at() {
  awk -v sx="$1" -v sy="$2" -v W="$3" -v H="$4" -v x="$win_x" -v y="$win_y" -v w="$win_w" -v h="$win_h" 'BEGIN{
    s = w / W < h / H ? w / W : h / H
    printf "%d %d\n", x + (w - W * s) / 2 + sx * s, y + (h - H * s) / 2 + sy * s }'
}

# The screen rectangle of stage rectangle $1 $2 $3 $4 of a stage $5 x $6, as ImageMagick
# writes a crop.
region() {
  read -r ax ay < <(at "$1" "$2" "$5" "$6")
  read -r bx by < <(at "$(( $1 + $3 ))" "$(( $2 + $4 ))" "$5" "$6")
  echo "$(( bx - ax ))x$(( by - ay ))+$ax+$ay"
}

# How many pixels of region $1 differ between screenshots $2 and $3.
changed() {
  local count
  count=$(compare -metric AE -crop "$1" "$2" "$3" null: 2>&1 || true)
  echo "${count%% *}"
}
