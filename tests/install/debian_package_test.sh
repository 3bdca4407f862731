#!/usr/bin/env bash
# CPack makes a Debian package of the build: it holds the runnable tree in its private
# folder, the commands in /usr/bin and the desktop files; dpkg-shlibdeps has given it its
# library dependencies, and dpkg accepts it for installing on this machine (a dry run,
# which changes nothing). Exits 77 (skipped) where Debian's packaging tools are missing.
# usage: debian_package_test.sh CPACK BUILD_DIR
set -euo pipefail
cpack=$1 build=$2
for tool in dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (scripts/setup.sh installs it)"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Uncompressed, to be quick: the test is about what the package holds.
"$cpack" --config "$build/CPackConfig.cmake" -G DEB -D CPACK_DEBIAN_COMPRESSION_TYPE=none -B "$work" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log"; echo "FAIL: cpack made no package"; exit 1; }
package=$(find "$work" -maxdepth 1 -name '*.deb')
[ -n "$package" ] || { echo "FAIL: no .deb in $work"; exit 1; }
name=$(dpkg-deb -f "$package" Package)

failed=0
fail() { echo "FAIL: $*"; failed=1; }
dpkg-deb -c "$package" | awk '{print $6}' >"$work/contents"
for path in "./usr/lib/$name/lesson" "./usr/lib/$name/book_u3_l2" "./usr/lib/$name/book_u3_l2.so" \
            "./usr/lib/$name/assets/fonts/font_map.txt" "./usr/bin/$name"; do
  grep -qxF "$path" "$work/contents" || fail "the package lacks $path"
done
grep -q '^\./usr/share/applications/.*\.desktop$' "$work/contents" || fail "the package has no desktop entry"
grep -q '^\./usr/share/metainfo/.*\.metainfo\.xml$' "$work/contents" || fail "the package has no AppStream metadata"
grep -q "_bench$" "$work/contents" && fail "the package holds benchmarks"

depends=$(dpkg-deb -f "$package" Depends)
echo "Depends: $depends"
for library in libsdl2-2.0-0 libcairo2 libharfbuzz0b; do
  [[ "$depends" == *"$library "* ]] || fail "the dependencies lack $library"
done

if [ "$(id -u)" -eq 0 ]; then
  dpkg --dry-run -i "$package" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg would not install the package"; }
else
  echo "note: not root, so dpkg's dry run is left out"
fi

[ "$failed" -eq 0 ] && echo "Debian package: passed"
exit "$failed"
