# source: freetype
# Compressed fonts and PNG bitmap glyphs as Debian builds it; no HarfBuzz (it serves only
# the auto-hinter, and the lesson loads glyphs unhinted), Brotli or bzip2.
build() {
  local kind=shared
  [ "$target" = windows ] || kind=static
  meson_build "$1" freetype --default-library=$kind -Dzlib=system -Dpng=enabled \
    -Dharfbuzz=disabled -Dbrotli=disabled -Dbzip2=disabled -Dtests=disabled
}
