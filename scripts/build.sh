#!/usr/bin/env bash
# Sets up, then builds in build/ the targets named, or all of them where none is named:
# `dist` is the runnable tree in build/dist alone, without the tests and the benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja
cmake --build build ${1+--target "$@"}
