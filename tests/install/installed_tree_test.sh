#!/usr/bin/env bash
# `cmake --install` into a fresh folder gives a tree that runs on its own: the installed
# lesson and viewer, started through their commands in bin/ with the build and source
# folders hidden from them, show exactly what the build tree's programs show for the same
# driver script (the textbook section with the viewer module loaded, the viewer alone).
# usage: installed_tree_test.sh CMAKE BUILD_DIR SOURCE_DIR
set -euo pipefail
cmake=$1
build=$(realpath "$2")
source=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

failed=0
fail() { echo "FAIL: $*"; failed=1; }

# The sanitizers' suppression list lives in the source folder, which the run cannot see.
if [[ "${LSAN_OPTIONS:-}" =~ suppressions=([^:]*) ]]; then
  cp "${BASH_REMATCH[1]}" "$work/lsan.supp"
  export LSAN_OPTIONS=${LSAN_OPTIONS/"${BASH_REMATCH[1]}"/"$work/lsan.supp"}
fi

# Hides the build and source folders under empty file systems, in a mount namespace of
# its own, then runs the command.
hidden() {
  unshare --user --map-root-user --mount bash -c '
    for folder in "$1" "$2"; do [ -d "$folder" ] && mount -t tmpfs hidden "$folder"; done
    shift 2
    exec "$@"' hide "$build" "$source" "$@"
}
if hidden true 2>/dev/null; then
  echo "the build and source folders are hidden from the installed programs"
else
  echo "note: no mount namespace can be made here, so the build folder stays visible"
  hidden() { "$@"; }
fi

# Each case: the command in bin/, the program in the build tree, the driver script.
check() {
  local command=$1 program=$2 script=$3 name=$1
  printf '%b' "$script" | sed "s|@OUT@|$work/build-$name|g" >"$work/build-$name.drive"
  printf '%b' "$script" | sed "s|@OUT@|$work/installed-$name|g" >"$work/installed-$name.drive"
  (cd "$work" && "$build/dist/$program" --headless --drive "build-$name.drive") \
    >"$work/build-$name.out" 2>"$work/build-$name.err" || fail "$program in the build tree failed"
  (cd "$work" && hidden "$prefix/bin/$command" --headless --drive "installed-$name.drive") \
    >"$work/installed-$name.out" 2>"$work/installed-$name.err" || fail "installed $command failed"
  cat "$work/installed-$name.err"
  for part in out err json png; do
    [ -e "$work/build-$name.$part" ] || continue
    cmp -s "$work/build-$name.$part" "$work/installed-$name.$part" ||
      fail "installed $command differs from the build tree in its $part"
  done
}
check egypt-climate-lesson lesson 'click button_4\ntick 30\nloads\ntick 5\ndump @OUT@.json\nshot @OUT@.png\n'
grep -q '"loaded":true' "$work/installed-egypt-climate-lesson.json" ||
  fail "the installed lesson did not load the viewer module"
check egypt-climate-textbook book_u3_l2 'loads\ntick 30\ndump @OUT@.json\nshot @OUT@.png\n'

[ "$failed" -eq 0 ] && echo "installed tree: passed"
exit "$failed"
