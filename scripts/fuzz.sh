#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz/ and runs each for a bounded time, all at
# once, from the kept corpus in tests/fuzz/corpus/ (and the seeds the build makes). What the
# runs find stays in build-fuzz/: new inputs in corpus/, and any input that crashes a target
# in crashes/, which the run names; such an input belongs in the kept corpus, beside a test of
# the suite that holds the fix.
#
#     scripts/fuzz.sh [SECONDS_EACH] [TARGET...]    (default: 30 seconds, every target)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(driver_command page_list font_map drawing page_file module_check)

cmake -S tests/fuzz -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz

mkdir -p build-fuzz/crashes build-fuzz/logs
pids=()
for target in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$target"
  dirs=("build-fuzz/corpus/$target" "tests/fuzz/corpus/$target")
  [ -d "build-fuzz/seeds/$target" ] && dirs+=("build-fuzz/seeds/$target")
  # Any one allocation past 512 MB is a fault too: no input of this program needs that much.
  "build-fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -malloc_limit_mb=512 \
    -print_final_stats=1 -artifact_prefix="build-fuzz/crashes/$target-" "${dirs[@]}" \
    >"build-fuzz/logs/$target.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz ${targets[$i]}: $(grep -m1 '^stat::number_of_executed_units' "build-fuzz/logs/${targets[$i]}.log" | awk '{print $2}') runs, no fault"
  else
    failed=1
    echo "fuzz ${targets[$i]}: FAULT (build-fuzz/logs/${targets[$i]}.log)"
    grep -E '^(==[0-9]+==ERROR|SUMMARY|.*broken:|artifact_prefix)' "build-fuzz/logs/${targets[$i]}.log" | head -5
  fi
done
exit $failed
