# source: icu
# ICU's common library, static, with its data in a file of its own instead of a 31 MB
# library. Debian's source carries only the prebuilt data, so no build filter can make it
# small; the native icupkg packs the three items that line breaking reads (the line rules
# and the break iterators' root bundle and index) into share/icu/line_breaks.dat, 26 KB,
# which gives the same breaks as the whole data for Arabic and Latin text. Breaking by
# dictionary, for Thai, Lao, Khmer, Burmese and CJK, goes with the dictionaries.
build() {
  local native=$work/build/icu-native build=$work/build/icu
  make_dir=common configure_build "$1/source" icu --with-cross-build="$native" --enable-static \
    --disable-shared --disable-tools --disable-tests --disable-samples --disable-extras \
    --disable-icuio --disable-layoutex --with-data-packaging=archive
  make -C "$build/stubdata" -j "$jobs"
  make -C "$build/stubdata" install
  make -C "$build" install-pkgconfig
  rm "$prefix/lib/pkgconfig/icu-i18n.pc"   # that library is not built

  local items=$work/build/icu-items icupkg=(env LD_LIBRARY_PATH="$native/lib" "$native/bin/icupkg")
  mkdir -p "$items" "$prefix/share/icu"
  "${icupkg[@]}" -x '*' -d "$items" "$1/source/data/in/icudt72l.dat"
  printf '%s\n' brkitr/line.brk brkitr/root.res brkitr/res_index.res > "$items.txt"
  # The package is named for its file, and ICU looks its items up under the name of the
  # data it was built with: it is made as icudt72l.dat and then given its own name.
  "${icupkg[@]}" --ignore-deps -tl -s "$items" -a "$items.txt" new "$items/icudt72l.dat"
  install -m 644 "$items/icudt72l.dat" "$prefix/share/icu/line_breaks.dat"

  # The static libraries of a MinGW build carry an s before their names, and its stub data
  # library is sicudt, where an Emscripten build's is icudata; consumers of a static ICU
  # must say so to its headers.
  local common=icuuc stubdata=icudata
  [ "$target" = windows ] && common=sicuuc stubdata=sicudt
  sed -i -e "s/^Libs: .*/Libs: -L\${libdir} -l$common -l$stubdata/" \
         -e 's/^Cflags: .*/& -DU_STATIC_IMPLEMENTATION/' "$prefix/lib/pkgconfig/icu-uc.pc"
}
