# source: pixman
build() {
  [ "$target" = web ] && without_threads "$1/meson.build"
  meson_build "$1" pixman --default-library=static -Dtests=disabled \
    -Dgtk=disabled -Dlibpng=disabled -Dopenmp=disabled
}
