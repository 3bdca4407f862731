#!/usr/bin/env bash
# Runs a Windows program of the tree under Wine, headless: no display and no sound device
# are needed (SDL's offscreen video and dummy audio, as a driver run asks). The Wine prefix
# is made once, under a lock, and kept: WINEPREFIX, or the cache folder's own. A new
# prefix says once that a 64-bit-only Wine has no 32-bit rundll32; nothing else is wrong.
#
#   scripts/cross/wine-run.sh PROGRAM.exe [ARGUMENT]...
set -euo pipefail
export WINEPREFIX=${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/egypt-climate-lesson/wine}
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
unset DISPLAY WAYLAND_DISPLAY
# Debian's wine64 lives outside the PATH; the wine package adds the launcher.
PATH=/usr/lib/wine:$PATH
# The Wine server and the services that the first program of a session starts would keep
# that program's output open after it ends, so that whoever reads it waits on: they are
# started here on their own, detached from any output, and kept for five minutes after the
# last program.
mkdir -p "$(dirname "$WINEPREFIX")"
flock -o "$WINEPREFIX.lock" sh -c '
  [ -f "$WINEPREFIX/system.reg" ] || wineboot -i
  if wineserver -p 300; then wine cmd /c exit; fi' </dev/null >/dev/null 2>&1 || true
exec wine "$@"
