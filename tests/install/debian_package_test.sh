#!/usr/bin/env bash
# CPack makes the Debian package of the build and its debugging symbols' package, and both
# are what a Debian developer would accept: lintian finds no error and no warning in them
# (the overrides in the package give their reasons); the private folder holds the
# programs and their libraries and links to the data under /usr/share, the fonts being
# links to files of the font packages it depends on; the layout library is the build's
# file byte for byte, so that the viewer's digest still holds; every ELF file has its
# debugging file in the dbgsym package; there are no maintainer scripts; dpkg accepts both
# for installing on this machine (a dry run, which changes nothing). Exits 77 (skipped)
# where Debian's packaging tools are missing.
# usage: debian_package_test.sh CPACK BUILD_DIR
set -euo pipefail
cpack=$1 build=$2
for tool in dpkg-deb dpkg-shlibdeps lintian; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (scripts/setup.sh installs it)"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log"; echo "FAIL: cpack made no package"; exit 1; }
package=$(find "$work" -maxdepth 1 -name '*.deb' ! -name '*-dbgsym_*')
symbols=$(find "$work" -maxdepth 1 -name '*-dbgsym_*.deb')
[ -n "$package" ] && [ -n "$symbols" ] || { ls "$work"; echo "FAIL: no package and dbgsym package in $work"; exit 1; }
name=$(dpkg-deb -f "$package" Package)
version=$(dpkg-deb -f "$package" Version)
ls -l "$package" "$symbols"

failed=0
fail() { echo "FAIL: $*"; failed=1; }

# A clean package makes lintian print nothing, which grep -v turns into a failure.
lintian -I -E --pedantic "$package" "$symbols" 2>&1 | { grep -v '^running with root privileges' || true; } | tee "$work/lintian.log"
grep -q '^[EW]: ' "$work/lintian.log" && fail "lintian reports errors or warnings"

root=$work/root
dpkg-deb -x "$package" "$root"
dpkg-deb -x "$symbols" "$root"
private=$root/usr/lib/$name data=$root/usr/share/$name
for path in "$private/lesson" "$private/book_u3_l2" "$private/book_u3_l2.so" "$data/assets/fonts/font_map.txt" \
            "$root/usr/bin/$name" "$root/usr/share/doc/$name/copyright" "$root/usr/share/man/man1/$name.1.gz"; do
  [ -e "$path" ] || fail "the package lacks ${path#"$root"}"
done
[ "$(readlink "$private/assets")" = "../../share/$name/assets" ] || fail "the private folder's assets are not a link to the data"
compgen -G "$private/*_bench" >/dev/null && fail "the package holds benchmarks"
cmp -s "$build/dist/libtext.so" "$private/libtext.so" || fail "the packaged libtext.so is not the build's file"
changelog_version=$(zcat "$root/usr/share/doc/$name/changelog.gz" | sed -n '1s/^[^ ]* (\([^)]*\)).*/\1/p')
[ "$changelog_version" = "$version" ] || fail "the changelog's newest entry is $changelog_version, the package $version"

depends=$(dpkg-deb -f "$package" Depends)
echo "Depends: $depends"
for library in libsdl2-2.0-0 libcairo2 libharfbuzz0b; do
  [[ "$depends" == *"$library "* ]] || fail "the dependencies lack $library"
done
fonts=0
for font in "$data"/assets/fonts/*.ttf; do
  fonts=$((fonts + 1))
  target=$(readlink "$font") || { fail "${font##*/} is copied, not linked"; continue; }
  system=$(realpath -m "/usr/share/$name/assets/fonts/$target")
  owner=$(dpkg -S "$system" 2>/dev/null | cut -d: -f1) || true
  [ -f "$system" ] && [ -n "$owner" ] && [[ ", $depends," == *", $owner,"* ]] ||
    fail "${font##*/} links to $system, which no package that the lesson depends on holds"
done
[ "$fonts" -gt 0 ] || fail "the package holds no fonts"

for file in "$private"/*; do
  [ -L "$file" ] || [ "$(head -c 4 "$file")" != $'\x7fELF' ] && continue
  id=$(readelf --notes "$file" | sed -n 's/.*Build ID: \(..\)\(.*\)/\1\/\2/p')
  [ -n "$id" ] && [ -f "$root/usr/lib/debug/.build-id/$id.debug" ] ||
    fail "${file##*/} has no debugging file in the dbgsym package"
done
dpkg-deb --ctrl-tarfile "$package" | tar -t | grep -Eq '(pre|post)(inst|rm)$' && fail "the package has maintainer scripts"

if [ "$(id -u)" -eq 0 ]; then
  dpkg --dry-run -i "$package" "$symbols" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg would not install the packages"; }
else
  echo "note: not root, so dpkg's dry run is left out"
fi

[ "$failed" -eq 0 ] && echo "Debian package: passed"
exit "$failed"
