#!/usr/bin/env bash
# Runs a Windows program of the tree under Wine, headless: no display and no sound device
# are needed (SDL's offscreen video and dummy audio, as a driver run asks). The Wine prefix
# is made once, under a lock, and kept: WINEPREFIX, or the cache folder's own.
#
#   scripts/cross/wine-run.sh PROGRAM.exe [ARGUMENT]...
set -euo pipefail
export WINEPREFIX=${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/egypt-climate-lesson/wine}
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
unset DISPLAY WAYLAND_DISPLAY
# Debian's wine64 lives outside the PATH; the wine package adds the launcher.
PATH=/usr/lib/wine:$PATH
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  # A 64-bit-only Wine says once that it has no 32-bit rundll32; nothing else is wrong.
  flock "$WINEPREFIX.lock" sh -c '[ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1' || true
fi
exec wine "$@"
