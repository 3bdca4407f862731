#!/usr/bin/env bash
# Sets up, builds the runnable tree (not the tests nor the benchmarks) and starts the lesson
# in a window; arguments go to the lesson.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh dist
exec build/dist/lesson "$@"
