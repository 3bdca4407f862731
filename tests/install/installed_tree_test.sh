#!/usr/bin/env bash
# `cmake --install` into a fresh folder gives a tree that runs on its own: the installed
# lesson and viewer, started through their commands in bin/ with the build and source
# folders hidden from them, show exactly what the build tree's programs show for the same
# driver script (the textbook section with the viewer module loaded, the viewer alone).
# So does a copy of the installed tree made as the Debian package makes it: every ELF file
# stripped as dh_strip strips it, which leaves the layout library that the viewer checks
# as it was, and the fonts links to the same files of the system's font packages.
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

stripped=$work/stripped
cp -a "$prefix" "$stripped"
for file in "$stripped"/lib/*/*; do
  [ -L "$file" ] || [ "$(head -c 4 "$file")" != $'\x7fELF' ] && continue
  if [ -x "$file" ]; then
    strip --remove-section=.comment --remove-section=.note "$file"
  else
    strip --remove-section=.comment --remove-section=.note --strip-unneeded "$file"
  fi
done
cmp -s "$build/dist/libtext.so" "$stripped"/lib/*/libtext.so || fail "stripping changed the layout library"
for font in "$stripped"/share/*/assets/fonts/*.ttf; do
  while read -r system; do
    cmp -s "$system" "$font" && ln -sf "$system" "$font" && break
  done < <(find /usr/share/fonts -name "${font##*/}")
done
[ -n "$(find "$stripped"/share -lname '/usr/share/fonts/*')" ] || fail "no font of the copy is the system's"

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

# Runs PROGRAM with the driver SCRIPT as run NAME (in which @OUT@ stands for the run's
# files); false when it fails.
run() {
  local name=$1 script=$2
  shift 2
  printf '%b' "$script" | sed "s|@OUT@|$work/$name|g" >"$work/$name.drive"
  (cd "$work" && "$@" --headless --drive "$name.drive") >"$work/$name.out" 2>"$work/$name.err"
}
# Each case: the command in bin/, the program in the build tree, the driver script; the
# command runs from the installed tree and from its stripped copy.
check() {
  local command=$1 program=$2 script=$3
  run "build-$command" "$script" "$build/dist/$program" || fail "$program in the build tree failed"
  for tree in installed stripped; do
    local name=$tree-$command root=$prefix
    [ "$tree" = stripped ] && root=$stripped
    run "$name" "$script" hidden "$root/bin/$command" || fail "$tree $command failed"
    cat "$work/$name.err"
    for part in out err json png; do
      [ -e "$work/build-$command.$part" ] || continue
      cmp -s "$work/build-$command.$part" "$work/$name.$part" ||
        fail "$tree $command differs from the build tree in its $part"
    done
  done
}
check egypt-climate-lesson lesson 'click button_4\ntick 30\nloads\ntick 5\ndump @OUT@.json\nshot @OUT@.png\n'
grep -q '"loaded":true' "$work/stripped-egypt-climate-lesson.json" ||
  fail "the stripped lesson did not load the viewer module"
check egypt-climate-textbook book_u3_l2 'loads\ntick 30\ndump @OUT@.json\nshot @OUT@.png\n'

[ "$failed" -eq 0 ] && echo "installed tree: passed"
exit "$failed"
