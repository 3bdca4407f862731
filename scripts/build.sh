#!/usr/bin/env bash
# Sets up, then builds the runnable tree in build/dist. Extra arguments go to cmake's
# configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja "$@"
cmake --build build
