#!/usr/bin/env bash
# Builds the browser build's static site in build-web/site: the native tree first (its
# tools make the sounds, the map, the pages and the rasters that the site carries), then
# the libraries for WebAssembly from Debian's sources into a prefix outside the tree
# (scripts/cross/deps.sh web, reused when it is there; LESSON_WEB_PREFIX names another),
# then the programs and the site. Extra arguments go to the web build's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --web
scripts/build.sh
if [ -z "${LESSON_WEB_PREFIX:-}" ]; then
  [ -x scripts/cross/deps.sh ] || { echo "build-web.sh: scripts/cross/deps.sh is missing; set LESSON_WEB_PREFIX" >&2; exit 1; }
  LESSON_WEB_PREFIX=$(scripts/cross/deps.sh web)
fi
export LESSON_WEB_PREFIX
# Debian's Emscripten finds its JavaScript tools (acorn) only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
cmake --preset web "$@"
cmake --build --preset web
