# source: harfbuzz
build() {
  [ "$target" = web ] && without_threads "$1/meson.build"
  meson_build "$1" harfbuzz --default-library=static -Dfreetype=enabled -Dglib=disabled \
    -Dgobject=disabled -Dcairo=disabled -Dchafa=disabled -Dicu=disabled -Dgraphite2=disabled \
    -Dtests=disabled -Ddocs=disabled -Dintrospection=disabled -Dbenchmark=disabled
}
