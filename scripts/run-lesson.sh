#!/usr/bin/env bash
# Sets up, builds and starts the lesson in a window; arguments go to the lesson.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
exec build/dist/lesson "$@"
