#!/usr/bin/env bash
# The runnable tree copied elsewhere runs from its own files only: every program and library
# has a run path of $ORIGIN alone; the moved lesson opens the textbook section and loads the
# viewer module; no library search names the build folder; and a copy that lacks one of the
# project's libraries does not start, rather than take it from the build folder.
# usage: moved_tree_test.sh DIST_DIR
set -euo pipefail
dist=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -a "$dist" "$work/moved"
moved=$work/moved

for file in "$moved"/*; do
  [ -f "$file" ] && [ "$(head -c 4 "$file")" = $'\x7fELF' ] || continue
  paths=$(readelf -d "$file" | sed -n 's/.*(\(RPATH\|RUNPATH\)).*\[\(.*\)\]/\1 \2/p')
  case "$paths" in
    "" | "RUNPATH \$ORIGIN") ;;
    *) echo "$(basename "$file") has the run path: $paths"; exit 1 ;;
  esac
done

printf 'click button_4\nloads\ntick 2\ndump\n' >"$work/script"
status=0
LD_DEBUG=libs "$moved/lesson" --headless --drive "$work/script" >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 0 ] || { echo "the moved lesson ended with status $status"; grep -v '^ *[0-9]*:' "$work/err" || true; exit 1; }
grep -q '"source":"book_u3_l2","loaded":true' "$work/out" || { echo "the moved lesson loaded no viewer"; exit 1; }
if grep -F "$dist" "$work/err"; then echo "the moved lesson looked for libraries in the build folder"; exit 1; fi

cp -a "$dist" "$work/lacking"
rm "$work/lacking/libtext.so"
if "$work/lacking/lesson" --headless --drive "$work/script" >/dev/null 2>"$work/lacking.err"; then
  echo "a tree without libtext.so started: it found the library outside itself"; exit 1
fi
grep -q 'libtext.so' "$work/lacking.err" || { cat "$work/lacking.err"; exit 1; }
echo "moved tree: passed"
